#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Sound.h"

// Small building blocks shared by the sounds.
namespace soundgen {

inline constexpr float kTau = 2 * std::numbers::pi_v<float>;

// White noise from a fixed seed, so that every build makes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    // A value from -1 to 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A one-pole low-pass filter.
class LowPass {
public:
    float Step(float input, float cutoffHz, float sampleRate) {
        float k = 1 - std::exp(-kTau * cutoffHz / sampleRate);
        value_ += k * (input - value_);
        return value_;
    }

private:
    float value_ = 0;
};

inline float MidiToHz(float note) {
    return 440.0f * std::exp2((note - 69) / 12);
}

// Scales the mix so its loudest sample reaches `peak` of full scale and converts it.
Sound ToSound(const std::vector<float>& mix, int sampleRate, float peak);

}  // namespace soundgen
