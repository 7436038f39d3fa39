#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

struct Sprite {
    std::string name;
    Image image;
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
