// One frame of the game screen with a full board of resting balls and a shape waiting above it.
#include <benchmark/benchmark.h>

#include <memory>

#include "FullBoard.h"
#include "manager/BallScript.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

void BM_GameFrameFullBoard(benchmark::State& state) {
    platform::Log::Sink previous =
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::HeadlessBackend backend(std::make_unique<platform::MemoryPreferenceStore>());
    platform::World& world = backend.world();
    world.random().Seed(7);
    screens::RegisterScreens(world);
    StartGameWithFullBoard(backend);
    for (auto _ : state) {
        backend.Step();
    }
    state.counters["balls"] =
        static_cast<double>(world.FindObjectsOfType<manager::BallScript>().size());
    world.Quit();
    platform::Log::SetSink(previous);
}
BENCHMARK(BM_GameFrameFullBoard);

}  // namespace
