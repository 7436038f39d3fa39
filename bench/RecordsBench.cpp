// The table of finished games read for the records screen, and a game played again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "FreshBackend.h"
#include "app/Autoplay.h"
#include "app/RunReplay.h"
#include "manager/GameRecords.h"
#include "manager/Manager.h"
#include "platform/Log.h"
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

// A store file with `games` finished games, a few of them daily games of the seed `kToday`, and
// `damaged` daily rows of that seed whose moves do not read.
constexpr std::uint32_t kToday = 20261223;

fs::path StoreWithGames(int games, int damaged) {
    const fs::path folder =
        fs::temp_directory_path() / ("fourfall-bench-home-" + std::to_string(getpid()));
    fs::remove_all(folder);
    auto store = platform::OpenPreferenceStore((folder / "prefs.sqlite").string());
    manager::GameRecords records(*store);
    for (int i = 0; i < games; ++i) {
        const bool daily = i % 1000 == 0;
        records.Add({0, 1000 + i, 1600 + i, (i * 7919) % 20000, 0, daily, daily ? kToday : 1u,
                     "0.1.0", "1:0:36d3"});
    }
    for (int i = 0; i < damaged; ++i) {
        store->AddRecord({0, 1000 + i, 1600 + i, 30000, 0, 1, kToday, "0.1.0", "not moves", ""});
    }
    store->SaveAndWait();
    return folder;
}

// What the home screen asks of the store at each visit: the day's best daily game. The same
// with no games, 10,000 games, and 10,000 damaged daily rows of the day ahead of the good ones.
void BM_HomeDailyBest(benchmark::State& state) {
    const fs::path folder =
        StoreWithGames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    {
        platform::LogCapture quiet;  // the damaged rows' warnings
        auto store = platform::OpenPreferenceStore((folder / "prefs.sqlite").string());
        manager::GameRecords records(*store);
        for (auto _ : state) {
            benchmark::DoNotOptimize(records.BestDaily(kToday));
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_HomeDailyBest)
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

// Opening the store at a start, with no games and with 10,000.
void BM_OpenStoreWithGames(benchmark::State& state) {
    const fs::path folder = StoreWithGames(static_cast<int>(state.range(0)), 0);
    const std::string path = (folder / "prefs.sqlite").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::OpenPreferenceStore(path));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OpenStoreWithGames)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
        std::unique_ptr<platform::HeadlessBackend> backend = FreshBackend();
        if (!app::Replay(*backend, record).played) {
            state.SkipWithError("the game does not play again");
            break;
        }
    }
}
BENCHMARK(BM_ReplayAutoplayGame)->Unit(benchmark::kMillisecond);

}  // namespace
