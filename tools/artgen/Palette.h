#pragma once

#include <string>

#include "Paint.h"
#include "game/Colour.h"

namespace artgen {

// The six ball colours in the game's colour order: red, yellow, purple, blue, green, black.
inline constexpr int kBallColours = game::kColourCodes;
inline Rgba BallColour(int colour) {
    return Hex(game::kColourLooks[colour].rgb);
}
inline std::string BallName(int colour) {
    return std::string("ball_") + game::kColourLooks[colour].name;
}

// The backdrop and the panels.
const Rgba kNightTop = Hex(0x2B1D6B);
const Rgba kNightBottom = Hex(0x0C1F4D);
const Rgba kPanelTop = Hex(0x3A2E8C);
const Rgba kPanelBottom = Hex(0x221A5C);
const Rgba kPanelEdge = Hex(0x8C7BFF);
const Rgba kGold = Hex(0xFFC42E);
const Rgba kGoldDark = Hex(0xC97C0C);

// Button bodies by what they do.
const Rgba kGo = Hex(0x33C46A);
const Rgba kInfo = Hex(0x3A8DF5);
const Rgba kLearn = Hex(0xA05BE8);
const Rgba kTune = Hex(0x1FB7B0);
const Rgba kWarm = Hex(0xFF9A1F);
const Rgba kStop = Hex(0xF0444E);

}  // namespace artgen
