// The longest frame of a played game whose saves (power-ups, pause, trips home, game over) go to
// a preference file, against the same game on a store that costs nothing to save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptLines.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessDevice.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fixed 1/60 s frames that, as in the window, never wait for the store's writer; each frame
// timed. With `waitForSaves` every frame waits for its saves, as the headless runs do.
class TimedBackend : public platform::Backend {
public:
    TimedBackend(std::unique_ptr<platform::PreferenceStore> prefs, bool waitForSaves)
        : world_(std::move(prefs), std::make_unique<platform::HeadlessDevice>(),
                 std::make_unique<platform::HeadlessAudio>()),
          waitForSaves_(waitForSaves) {}

    platform::World& world() override { return world_; }
    bool Step() override {
        const Clock::time_point start = Clock::now();
        world_.Frame(platform::HeadlessBackend::kFrameSeconds);
        if (waitForSaves_) {
            world_.prefs().Flush();
        }
        longest = std::max(longest, Clock::now() - start);
        return true;
    }
    bool Screenshot(const std::string&) override { return false; }

    Clock::duration longest{};

private:
    platform::World world_;
    bool waitForSaves_;
};

// Twelve rounds of play, each with a power-up, a pause and a trip home, every third played to
// its end.
std::string PlayScript() {
    std::string script =
        "pref-int firstRun 0\npref-int Gold 5000\nframes 125\npress play\nframes 1\n";
    const char* powerUps[] = {"setBarToZero", "explodeBlackBalls", "destroyMostColorBalls",
                              "explodeRows"};
    for (int round = 0; round < 12; ++round) {
        script += "idle\ntap\nidle\ndrag 0.5 0.2 6\nidle\ntap\n";
        script += std::string("idle\npress ") + powerUps[round % 4] + "\n";
        script += "idle\npress pause\npress home\nframes 20\npress play\nframes 1\n";
        if (round % 3 == 2) {
            for (int drop = 0; drop < 14; ++drop) {
                script += "idle\ntap\n";
            }
            script += "idle\npress pause\npress restart\nframes 1\n";
        }
    }
    return script;
}

enum class Storage { Memory, File, FileWaitedFor };

void LongestFrame(benchmark::State& state, Storage storage) {
    platform::Log::Sink previous =
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    const fs::path folder =
        fs::temp_directory_path() / ("fourfall-save-frames-" + std::to_string(getpid()));
    const std::string script = PlayScript();
    Clock::duration longest{};
    int saves = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder);  // for the script, whichever store the game keeps
        util::Singleton<manager::Manager>::ResetForNewRun();
        std::unique_ptr<platform::PreferenceStore> prefs =
            storage == Storage::Memory
                ? std::make_unique<platform::MemoryPreferenceStore>()
                : platform::OpenPreferenceStore((folder / "prefs.sqlite").string());
        TimedBackend backend(std::move(prefs), storage == Storage::FileWaitedFor);
        platform::World& world = backend.world();
        world.random().Seed(11);
        world.prefs().onSaved = [&](const platform::PreferenceStore::Values&) { ++saves; };
        screens::RegisterScreens(world);
        std::ostringstream out;
        std::ostringstream errors;
        const fs::path scriptPath = folder / "play.script";
        std::ofstream(scriptPath) << script;
        std::string openError;
        auto lines = app::ScriptLines::Open(scriptPath.string(), openError);
        if (!lines) {
            state.SkipWithError(("the play script cannot be read: " + openError).c_str());
            break;
        }
        int failed = app::ScenarioRunner(backend, out, errors).Run(*lines);
        world.Quit();
        if (failed != 0) {
            state.SkipWithError(("the play script stopped: " + errors.str()).c_str());
            break;
        }
        longest = std::max(longest, backend.longest);
    }
    fs::remove_all(folder);
    platform::Log::SetSink(previous);
    state.counters["longest_frame_ms"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["saves"] = benchmark::Counter(saves, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(LongestFrame, without_saves, Storage::Memory)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LongestFrame, with_saves, Storage::File)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// What a frame paid when it waited for its saves.
BENCHMARK_CAPTURE(LongestFrame, with_saves_waited_for, Storage::FileWaitedFor)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
