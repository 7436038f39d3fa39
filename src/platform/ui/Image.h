#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

// A rectangle on the canvas, filled with a sprite or a solid colour and tinted by `color`. The
// inherited `enabled` flag shows or hides it; an enabled raycast target catches the pointer.
class Image : public Component {
public:
    Color color;
    bool raycastTarget = true;
    // Name of the sprite drawn by the backend; empty draws a solid rectangle.
    std::string sprite;
};

}  // namespace platform
