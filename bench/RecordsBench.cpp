// The table of finished games read for the records screen, and a game played again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "app/RunReplay.h"
#include "manager/GameRecords.h"
#include "manager/Manager.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

namespace fs = std::filesystem;

// The ten best of 10,000 stored games, each with a log of a typical length (540 characters).
void BM_TopTenOf10000Games(benchmark::State& state) {
    const fs::path folder =
        fs::temp_directory_path() / ("fourfall-bench-records-" + std::to_string(getpid()));
    fs::remove_all(folder);
    {
        auto store = platform::OpenPreferenceStore((folder / "prefs.sqlite").string());
        manager::GameRecords records(*store);
        std::string log = "1:0:";
        while (log.size() < 540) {
            log += "36d3,";
        }
        log += "36d3";
        for (int i = 0; i < 10000; ++i) {
            records.Add({0, 1000 + i, 1600 + i, (i * 7919) % 20000, 0, false, 1, "0.1.0", log});
        }
        store->SaveAndWait();
        for (auto _ : state) {
            benchmark::DoNotOptimize(records.Top(10));
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_TopTenOf10000Games)->Unit(benchmark::kMicrosecond);

// An autoplay game of about 110 turns played again from its record, as --replay plays it.
void BM_ReplayAutoplayGame(benchmark::State& state) {
    manager::GameRecord record;
    {
        util::Singleton<manager::Manager>::ResetForNewRun();
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        platform::MemoryPreferenceStore& prefs = *store;
        platform::HeadlessBackend backend(std::move(store));
        backend.world().random().Seed(3);
        screens::RegisterScreens(backend.world());
        std::ostringstream out;
        app::Autoplay(backend, 3, false).Run(1, out, out);
        record = manager::GameRecords(prefs).Top(1).front();
    }
    for (auto _ : state) {
        util::Singleton<manager::Manager>::ResetForNewRun();
        platform::HeadlessBackend backend(std::make_unique<platform::MemoryPreferenceStore>());
        screens::RegisterScreens(backend.world());
        if (!app::Replay(backend, record).played) {
            state.SkipWithError("the game does not play again");
            break;
        }
    }
}
BENCHMARK(BM_ReplayAutoplayGame)->Unit(benchmark::kMillisecond);

}  // namespace
