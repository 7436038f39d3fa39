#include <cmath>

#include "Synth.h"
#include "platform/AudioClips.h"

namespace soundgen {

Sound SynthesizeExplosion() {
    constexpr int rate = 44100;
    const auto count =
        static_cast<std::size_t>(std::lround(platform::AudioClipLength("explosion") * rate));
    std::vector<float> mix(count);
    Noise noise(0x5eed);
    LowPass body;
    LowPass crackleTone;
    float thumpPhase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float attack = std::min(1.0f, t / 0.002f);
        // A low thump whose pitch falls, under a burst of noise that darkens as it dies.
        float thumpHz = 45 + 110 * std::exp(-t / 0.03f);
        thumpPhase += kTau * thumpHz / rate;
        float thump = std::sin(thumpPhase) * std::exp(-t / 0.07f);
        float cutoff = 250 + 5500 * std::exp(-t / 0.04f);
        float burst = body.Step(noise.Next(), cutoff, rate) * std::exp(-t / 0.06f);
        // Sparse crackles in the first tenth of a second.
        float crackle = 0;
        if (t < 0.1f && noise.Next() > 0.985f) {
            crackle = noise.Next() * (1 - t / 0.1f);
        }
        crackle = crackleTone.Step(crackle, 3000, rate);
        // Fade the last 20 ms to silence so the clip ends without a click.
        float tail = std::min(1.0f, static_cast<float>(count - 1 - i) / (0.02f * rate));
        mix[i] = attack * tail * (0.9f * thump + 1.6f * burst + 0.8f * crackle);
    }
    return ToSound(mix, rate, 0.9f);
}

}  // namespace soundgen
