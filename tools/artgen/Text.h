#pragma once

#include <string>

#include "Image.h"

namespace artgen {

// Sets the font that text is drawn with; false when it cannot be opened.
bool OpenFont(const std::string& path);
// The text drawn in the font, `pixels` tall, with an outline `outline` pixels wide when that is
// more than zero.
Image TextImage(const std::string& text, int pixels, Rgba color, int outline = 0,
                Rgba outlineColor = kBlack);

}  // namespace artgen
