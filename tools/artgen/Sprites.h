#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

struct Sprite {
    std::string name;
    Image image;
    // A picture with no see-through pixel and soft colours, written as a JPEG: it is read about
    // four times as fast as the PNG, in a quarter of the bytes, and looks the same.
    bool jpeg = false;
};
using Sprites = std::vector<Sprite>;

// One glossy ball of the colour code, with the colour's own symbol.
Image DrawBall(int colour, int size);

void AddBalls(Sprites& sprites);
void AddButtons(Sprites& sprites);
void AddScenery(Sprites& sprites);
void AddItems(Sprites& sprites);
void AddEffects(Sprites& sprites);
void AddBadguy(Sprites& sprites);
void AddTutorial(Sprites& sprites);

}  // namespace artgen
