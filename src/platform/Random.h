#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Seeded random integers whose sequence is the same with every standard library: the raw
// mt19937 stream is fixed by the standard, and the range reduction is our own.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // A uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);

private:
    std::mt19937 engine_;
};

}  // namespace platform
