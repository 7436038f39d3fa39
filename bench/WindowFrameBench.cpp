// One frame of the game screen with a full board in a window drawn by SDL's software renderer:
// input, the world's step, drawing and presenting, without the wait for the next frame; drawn
// whole (whole:1), or as at rest (whole:0), where only the breathing character is drawn again.
// Needs a display (run it under tests/e2e/xvfb_run.py); without one it is not registered, and says so once.
#include <benchmark/benchmark.h>

#include <cstdio>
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
        state.SkipWithError("no window could be opened");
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
    const bool wholeFrames = state.range(2) != 0;
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(backend->window());
    for (auto _ : state) {
        if (wholeFrames) {
            SDL_PushEvent(&exposed);  // the window system asks for the whole picture
        }
        backend->Step();
    }
    world.Quit();
    platform::Log::SetSink(previous);
}
const bool registered = [] {
    // The same test as the window's: SDL's video must start, and not on a driver that shows
    // nothing unless it was asked for.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const bool seen =
        driver && !platform::sdl::IsUnseenVideoDriver(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER));
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!seen) {
        std::fprintf(stderr, "The window benchmarks are skipped: no display\n");
        return false;
    }
    benchmark::RegisterBenchmark("BM_WindowFrameFullBoard", BM_WindowFrameFullBoard)
        ->ArgNames({"width", "height", "whole"})
        ->Args({450, 900, 1})
        ->Args({720, 1440, 1})
        ->Args({450, 900, 0})
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    return true;
}();

}  // namespace
