// One frame of the game screen with a full board of resting balls and a shape waiting above it.
#include <benchmark/benchmark.h>

#include <memory>

#include "manager/BallScript.h"
#include "manager/GameManager.h"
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
    world.LoadScreen("Game");
    auto* gm = [&] {
        for (int i = 0; i < 10; ++i) {
            backend.Step();
        }
        return world.FindObjectOfType<manager::GameManager>();
    }();
    // A full board whose colours make no group: each row shifts the colour pattern.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 8; ++column) {
            manager::GridBox& cell = gm->gridArea[row][column];
            const int color = (column + 2 * row) % 5;
            auto& ball =
                *gm->LoadBall(cell.gridPosition, color).GetComponent<manager::BallScript>();
            ball.gridX = row;
            ball.gridY = column;
            cell.BallAtGrid = &ball;
            cell.isFull = true;
            gm->gridBalls.emplace_back(&ball);
        }
    }
    backend.Step();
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
