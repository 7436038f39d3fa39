// One frame of the game screen with a full board of resting balls and a shape waiting above it,
// and what the type setter adds to each drawn frame of it.
#include <benchmark/benchmark.h>

#include <memory>

#include "FreshBackend.h"
#include "FullBoard.h"
#include "manager/BallScript.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Typesetter.h"

namespace {

// The game screen with a full board on a headless backend, the log silenced while it lives.
struct FullBoardGame {
    FullBoardGame()
        : previous(platform::Log::SetSink([](platform::LogLevel, const std::string&) {})) {
        backend = FreshBackend();
        world().random().Seed(7);
        StartGameWithFullBoard(*backend);
    }
    ~FullBoardGame() {
        world().Quit();
        platform::Log::SetSink(previous);
    }
    platform::World& world() { return backend->world(); }

    platform::Log::Sink previous;
    std::unique_ptr<platform::HeadlessBackend> backend;
};

void BM_GameFrameFullBoard(benchmark::State& state) {
    FullBoardGame game;
    for (auto _ : state) {
        game.backend->Step();
    }
    state.counters["balls"] =
        static_cast<double>(game.world().FindObjectsOfType<manager::BallScript>().size());
}
BENCHMARK(BM_GameFrameFullBoard);

// The type setter's walk over the screen when no text changed: nothing is measured again.
void BM_TypesetGameScreenAtRest(benchmark::State& state) {
    struct CountingMeasure : platform::TextMeasure {
        platform::Vec2 Measure(const platform::Text&, float size, float) override {
            ++calls;
            return {size, size};
        }
        long calls = 0;
    } measure;
    FullBoardGame game;
    platform::Typesetter typesetter(measure);
    typesetter.Fit(game.world());
    const long first = measure.calls;
    for (auto _ : state) {
        typesetter.Fit(game.world());
    }
    state.counters["measuredAtRest"] = static_cast<double>(measure.calls - first);
}
BENCHMARK(BM_TypesetGameScreenAtRest);

}  // namespace
