// The headless game played by the bot, as `fourfall --headless --autoplay N` plays it: whole
// seeded games, in simulated frames per second of the machine's time.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "FreshBackend.h"
#include "app/Autoplay.h"

namespace {

void BM_AutoplayFrames(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<platform::HeadlessBackend> backend = FreshBackend();
        backend->world().random().Seed(7);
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
