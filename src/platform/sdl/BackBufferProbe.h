#pragma once

#include <SDL.h>

namespace platform::sdl {

// Finds out whether the window's back buffer still holds the picture just presented, as it does
// where presenting copies the picture out (Mesa's software GL under X). There a frame needs to
// draw only what changed, straight into the window, instead of keeping the picture in a texture of
// its own and copying all of it out on every frame. Elsewhere (buffers that are swapped, a
// browser that clears its canvas) the back buffer holds something older or nothing, and the
// texture stays.
//
// A frame marks one pixel just before it is presented, and the next frame reads it back before it
// draws anything. Each time the probe asks again it marks in the other of two colours, so that a
// buffer still holding the mark of an earlier probe is not taken for one that kept this frame.
class BackBufferProbe {
public:
    enum class Verdict { Unknown, Kept, NotKept };

    explicit BackBufferProbe(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Marks the pixel in the window's back buffer, until the verdict is in.
    void Mark();
    // Reads back the mark of the frame presented last.
    Verdict Check();
    // The window changed (its size, full screen, a lost device): asks again.
    void Restart();
    Verdict verdict() const { return verdict_; }

private:
    SDL_Renderer* renderer_;
    Verdict verdict_ = Verdict::Unknown;
    int attempt_ = 0;
    bool marked_ = false;
};

}  // namespace platform::sdl
