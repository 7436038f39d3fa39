#include "platform/Random.h"

namespace platform {

void Random::Seed(std::uint32_t seed) {
    engine_.seed(seed);
    seed_ = seed;
    draws_ = 0;
    seedHanded_ = false;
}

void Random::Restore(std::uint32_t seed, std::uint64_t draws) {
    Seed(seed);
    engine_.discard(draws);
    draws_ = draws;
}

std::uint32_t Random::Draw() {
    ++draws_;
    return static_cast<std::uint32_t>(engine_());
}

std::uint32_t Random::NewSeed() {
    if (draws_ == 0 && !seedHanded_) {
        seedHanded_ = true;
        return seed_;
    }
    return Draw();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling: drop the top partial block of the 32-bit range so that every value of
    // the span is equally likely.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    std::uint32_t draw = 0;
    do {
        draw = Draw();
    } while (draw > limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace platform
