/*
 * Converts a float mix to 16-bit samples in two passes, since the gain depends on the loudest
 * sample.
 */
#include "Synth.h"

#include <algorithm>

namespace soundgen {

Sound ToSound(const std::vector<float>& mix, int sampleRate, float peak) {
    float loudest = 0;
    for (float sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Silent or empty mixes get gain 0 instead of a division by zero.
    float gain = loudest > 0 ? peak / loudest : 0;
    Sound sound{sampleRate, {}};
    sound.samples.reserve(mix.size());
    for (float sample : mix) {
        sound.samples.push_back(static_cast<std::int16_t>(std::lround(sample * gain * 32767)));
    }
    return sound;
}

}  // namespace soundgen
