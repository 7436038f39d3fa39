// What the audio callback costs: one device buffer (1024 frames at 22050 Hz) of the game's mix,
// the music decoded as it plays, with (explosions:1) and without an explosion sounding beside it.
// `cpuPerAudioSecond` is the processor time one second of sound takes to mix (2ms: 0.2 % of a
// core).
#include <benchmark/benchmark.h>

#include "platform/Assets.h"
#include "platform/sdl/ClipMixer.h"
#include "platform/sdl/SdlAssetReader.h"

namespace {

using platform::sdl::ClipMixer;
using platform::sdl::VorbisClip;

std::string ShippedClip(const std::string& name) {
    std::string problem;
    return platform::sdl::SdlAssetReader(platform::Assets::DefaultFolder())
        .Read("sounds/" + name + ".ogg", problem)
        .value_or("");
}

void BM_MixerBuffer(benchmark::State& state) {
    constexpr int kRate = 22050;
    constexpr int kFrames = 1024;
    std::string problem;
    auto music = VorbisClip::Open(ShippedClip("music"), problem);
    auto explosion = VorbisClip::Open(ShippedClip("explosion"), problem);
    if (!music || !explosion) {
        state.SkipWithError(("the shipped clips cannot be read: " + problem).c_str());
        return;
    }
    const ClipMixer::Samples burst = explosion->DecodeAll(kRate, problem);
    ClipMixer mixer(kRate);
    mixer.PlayStream(*music, true, problem);
    if (state.range(0) != 0) {
        mixer.Play(0, burst, true);
    }
    ClipMixer::Samples buffer(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), kFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["cpuPerAudioSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / kRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerBuffer)->ArgName("explosions")->Arg(0)->Arg(1);

}  // namespace
