// What the type setter adds to each drawn frame of the game screen with a full board, when no
// text changed: the walk over the screen's objects, without measuring.
#include <benchmark/benchmark.h>

#include <memory>

#include "FullBoard.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Typesetter.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

struct CountingMeasure : platform::TextMeasure {
    platform::Vec2 Measure(const platform::Text&, float size, float) override {
        ++calls;
        return {size, size};
    }
    long calls = 0;
};

void BM_TypesetGameScreenAtRest(benchmark::State& state) {
    platform::Log::Sink previous =
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::HeadlessBackend backend(std::make_unique<platform::MemoryPreferenceStore>());
    platform::World& world = backend.world();
    world.random().Seed(7);
    screens::RegisterScreens(world);
    StartGameWithFullBoard(backend);
    CountingMeasure measure;
    platform::Typesetter typesetter(measure);
    typesetter.Fit(world);
    const long first = measure.calls;
    for (auto _ : state) {
        typesetter.Fit(world);
    }
    state.counters["measuredAtRest"] = static_cast<double>(measure.calls - first);
    world.Quit();
    platform::Log::SetSink(previous);
}
BENCHMARK(BM_TypesetGameScreenAtRest);

}  // namespace
