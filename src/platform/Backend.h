#pragma once

#include <string>

#include "platform/World.h"

namespace platform {

// Drives a world: where its frames come from, how input reaches it and where its picture goes.
// The headless backend runs fixed 1/60 s frames; the window backend runs a real window.
class Backend {
public:
    virtual ~Backend() = default;

    virtual World& world() = 0;
    // Runs one frame: input, the world's step, drawing. False once the player asked to quit.
    virtual bool Step() = 0;
    // Runs frames for the player until they quit. A backend may let a screen on which nothing
    // will change for a while sleep until it does, or until input comes; a script or a test that
    // steps frame by frame keeps the frames' own beat.
    virtual void Play() {
        while (Step()) {
        }
    }
    // Writes the current picture as a PNG; false, with an error logged, when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
};

}  // namespace platform
