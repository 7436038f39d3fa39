// The headless game played by the bot, as `fourfall --headless --autoplay N` plays it: whole
// seeded games, in simulated frames per second of the machine's time.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/Autoplay.h"
#include "manager/Manager.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

void BM_AutoplayFrames(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        util::Singleton<manager::Manager>::ResetForNewRun();
        auto backend = std::make_unique<platform::HeadlessBackend>(
            std::make_unique<platform::MemoryPreferenceStore>());
        backend->world().random().Seed(7);
        screens::RegisterScreens(backend->world());
        std::ostringstream summary;
        std::ostringstream log;
        state.ResumeTiming();

        if (app::Autoplay(*backend, 7, false).Run(games, summary, log) != 0) {
            state.SkipWithError(log.str().c_str());
            break;
        }

        state.PauseTiming();
        frames += backend->world().frameCount();
        backend->world().Quit();
        backend.reset();
        state.ResumeTiming();
    }
    state.counters["framesPerRun"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// Ten games of the seed the determinism checks play: about 40,000 frames.
BENCHMARK(BM_AutoplayFrames)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
