/*
 * Turns byte channels into fractions, 255 becoming 1 and 40 about 0.157, and prints colours as
 * text for reading.
 */
#include "platform/Color.h"

#include <cstdio>

namespace platform {

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::string Color::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buffer;
}

}  // namespace platform
