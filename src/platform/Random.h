#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Seeded random integers whose sequence is the same with every standard library: the raw
// mt19937 stream is fixed by the standard, and the range reduction is our own.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) { Seed(seed); }

    void Seed(std::uint32_t seed);
    // Seeds the generator and moves it on by `draws` raw draws: where a generator seeded with
    // `seed` stands after that many.
    void Restore(std::uint32_t seed, std::uint64_t draws);

    // A uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // A seed for a sequence of its own: the generator's own seed while it has drawn nothing
    // since it was seeded (so that sequence is this generator's), a draw otherwise.
    std::uint32_t NewSeed();

    std::uint32_t seed() const { return seed_; }
    // Raw draws taken since the generator was seeded.
    std::uint64_t draws() const { return draws_; }

private:
    std::uint32_t Draw();

    std::mt19937 engine_;
    std::uint32_t seed_ = 0;
    std::uint64_t draws_ = 0;
    bool seedHanded_ = false;
};

}  // namespace platform
