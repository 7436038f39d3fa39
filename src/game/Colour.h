#pragma once

#include <cstdint>
#include <optional>

#include "conf/Config.h"

namespace game {

// A ball's colour; the values are the colour codes that the saved game stores. The first
// NUMBER_OF_COLORS are the ordinary colours a shape is made of; black is unbreakable and never
// part of a group.
enum class Colour : int { Red = 0, Yellow = 1, Purple = 2, Blue = 3, Green = 4, Black = 5 };

constexpr int kColourCodes = conf::Config::NUMBER_OF_COLORS + 1;

constexpr int CodeOf(Colour colour) {
    return static_cast<int>(colour);
}

// The colour of a stored or drawn code, or none for a code outside 0 to 5.
constexpr std::optional<Colour> ColourOf(int code) {
    if (code < 0 || code >= kColourCodes) {
        return std::nullopt;
    }
    return static_cast<Colour>(code);
}

constexpr bool IsOrdinary(Colour colour) {
    return CodeOf(colour) < conf::Config::NUMBER_OF_COLORS;
}

// The letters of board rows written as text: R Y P B G K, '.' for an empty cell.
constexpr char kColourLetters[] = "RYPBGK";

constexpr char LetterOf(Colour colour) {
    return kColourLetters[CodeOf(colour)];
}

constexpr std::optional<Colour> ColourOfLetter(char letter) {
    for (int code = 0; code < kColourCodes; ++code) {
        if (kColourLetters[code] == letter) {
            return static_cast<Colour>(code);
        }
    }
    return std::nullopt;
}

// How each colour looks, by code: its name (its sprite is "ball_" and the name) and the
// 0xRRGGBB of its paint, which the art generator draws the balls in and the explosions are
// tinted from.
struct ColourLook {
    const char* name;
    std::uint32_t rgb;
};
constexpr ColourLook kColourLooks[kColourCodes] = {
    {"red", 0xE8323C},  {"yellow", 0xFFC928}, {"purple", 0x9B3FD6},
    {"blue", 0x2F86EB}, {"green", 0x3DBF55},  {"black", 0x33343F},
};

}  // namespace game
