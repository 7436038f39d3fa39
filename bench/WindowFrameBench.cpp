// One frame of the game screen with a full board in a window drawn by SDL's software renderer:
// input, the world's step, drawing and presenting, without the wait for the next frame. Needs a
// display (run it under tests/e2e/xvfb_run.py); without one it is skipped.
#include <benchmark/benchmark.h>

#include <memory>

#include "FullBoard.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

void BM_WindowFrameFullBoard(benchmark::State& state) {
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::sdl::SdlOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.software = true;
    auto backend = platform::sdl::SdlBackend::Create(
        std::make_unique<platform::MemoryPreferenceStore>(), options);
    if (!backend) {
        state.SkipWithError("no window could be opened (no display?)");
        return;
    }
    platform::Log::Sink previous =
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    platform::World& world = backend->world();
    world.random().Seed(7);
    screens::RegisterScreens(world);
    StartGameWithFullBoard(*backend);
    // The game asks for 60 frames a second; the wait for the next one is not measured.
    world.time().targetFrameRate = 1'000'000;
    for (auto _ : state) {
        backend->Step();
    }
    world.Quit();
    platform::Log::SetSink(previous);
}
BENCHMARK(BM_WindowFrameFullBoard)
    ->Args({450, 900})
    ->Args({720, 1440})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
