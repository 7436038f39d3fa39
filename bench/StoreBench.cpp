#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStoreFactory.h"

namespace {

namespace fs = std::filesystem;

// A preference file in a folder of its own, removed afterwards.
class StoreFile {
  public:
    StoreFile()
        : folder_(fs::temp_directory_path() / ("fourfall-bench-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        store = platform::OpenPreferenceStore((folder_ / "prefs.sqlite").string());
    }
    ~StoreFile() {
        store.reset();
        fs::remove_all(folder_);
    }

    std::unique_ptr<platform::PreferenceStore> store;

  private:
    fs::path folder_;
};

// Storing a game in progress: 200 keys change, one save writes them and syncs.
void BM_SaveChanged200Keys(benchmark::State& state) {
    StoreFile file;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 200; ++i) {
            file.store->SetInt("balls.arr_" + std::to_string(i), round * 1000 + i);
        }
        benchmark::DoNotOptimize(file.store->Save());
    }
}
BENCHMARK(BM_SaveChanged200Keys)->Unit(benchmark::kMillisecond);

// The screens write settings every frame or so; an unchanged value must cost next to nothing.
void BM_WriteUnchangedValue(benchmark::State& state) {
    StoreFile file;
    file.store->SetInt("Gold", 1000);
    file.store->Save();
    for (auto _ : state) {
        file.store->SetInt("Gold", 1000);
        benchmark::DoNotOptimize(file.store->Save());
    }
}
BENCHMARK(BM_WriteUnchangedValue);

}  // namespace
