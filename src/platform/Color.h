#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A colour with float channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    // "RGBA(1.000, 0.000, 0.000, 0.157)": each channel as a fraction with three decimals.
    std::string ToString() const;

    bool operator==(const Color&) const = default;
};

}  // namespace platform
