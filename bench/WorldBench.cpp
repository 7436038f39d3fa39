/*
 * Times World::Frame on 1,000 sibling objects whose components do one small addition each, so that
 * the world's own work per object shows.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/World.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"

namespace {

class Spinner : public platform::Component {
public:
    void Update() override { object().localPosition.x += world().time().deltaTime(); }
};

// One frame of a world of 1,000 objects with one component each.
void BM_WorldFrame1000(benchmark::State& state) {
    platform::World world(std::make_unique<platform::MemoryPreferenceStore>(),
                          std::make_unique<platform::HeadlessDevice>(),
                          std::make_unique<platform::HeadlessAudio>());
    world.RegisterScreen("Bench", [](platform::World& w) {
        platform::Object& root = w.CreateObject("Root");
        for (int i = 0; i < 1000; ++i) {
            // Root carries no Spinner: 1,001 objects, 1,000 of them with an update.
            w.CreateObject("Item", &root).AddComponent<Spinner>();
        }
    });
    world.LoadScreen("Bench");
    // One frame runs untimed, so that any work done only on the first frame stays out of the
    // figure.
    world.Frame(1.0f / 60);
    for (auto _ : state) {
        world.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_WorldFrame1000);

}  // namespace
