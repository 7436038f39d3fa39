#pragma once

#include "Shape.h"

// The symbols drawn on buttons, each filling a box `size` wide centred on `c`.
namespace artgen::icons {

Shape Play(Vec c, float size);
Shape Stats(Vec c, float size);
Shape Question(Vec c, float size);
Shape Gear(Vec c, float size);
Shape Pause(Vec c, float size);
Shape Home(Vec c, float size);
Shape Restart(Vec c, float size);
Shape Note(Vec c, float size);
Shape Speaker(Vec c, float size);
// Three linked dots: hand something on.
Shape Share(Vec c, float size);
// A phone with the waves of its buzz on both sides.
Shape Vibration(Vec c, float size);
Shape Info(Vec c, float size);
Shape Star(Vec c, float size);
Shape Arrow(Vec c, float size, bool right);
Shape Cross(Vec c, float size);
Shape Globe(Vec c, float size);
Shape Slash(Vec c, float size);

}  // namespace artgen::icons
