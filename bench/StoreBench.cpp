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

void Change200Keys(platform::PreferenceStore& store, int round) {
    for (int i = 0; i < 200; ++i) {
        store.SetInt("balls.arr_" + std::to_string(i), round * 1000 + i);
    }
}

// Storing a game in progress: 200 keys change, one save writes them, syncs and reads the file
// back.
void BM_SaveChanged200Keys(benchmark::State& state) {
    StoreFile file;
    int round = 0;
    for (auto _ : state) {
        Change200Keys(*file.store, ++round);
        benchmark::DoNotOptimize(file.store->SaveAndWait());
    }
}
BENCHMARK(BM_SaveChanged200Keys)->Unit(benchmark::kMillisecond);

// What the game's thread pays for that save: the hand-over to the writer.
void BM_HandOverChanged200Keys(benchmark::State& state) {
    StoreFile file;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        file.store->Flush();
        Change200Keys(*file.store, ++round);
        state.ResumeTiming();
        file.store->Save();
    }
}
BENCHMARK(BM_HandOverChanged200Keys)->Unit(benchmark::kMicrosecond);

// The screens write settings every frame or so; an unchanged value must cost next to nothing.
void BM_WriteUnchangedValue(benchmark::State& state) {
    StoreFile file;
    file.store->SetInt("Gold", 1000);
    file.store->SaveAndWait();
    for (auto _ : state) {
        file.store->SetInt("Gold", 1000);
        file.store->Save();
        benchmark::DoNotOptimize(file.store->dirty());
    }
}
BENCHMARK(BM_WriteUnchangedValue);

}  // namespace
