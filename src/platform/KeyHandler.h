#pragma once

namespace platform {

// Keys a desktop player (or the Android back button) can use.
enum class Key { Left, Right, Up, Down, Space, Enter, Escape, P, Back, Backspace };

// Components that derive from this receive key presses, delivered by World::PressKey to every
// live component on an active object, in creation order.
struct KeyHandler {
    virtual ~KeyHandler() = default;
    // Returns true when the key was used, which stops its delivery.
    virtual bool HandleKey(Key key) = 0;
};

}  // namespace platform
