#pragma once

#include <SDL.h>

namespace platform::sdl {

// Finds out whether the window's back buffer still holds the last presented picture when the next
// frame begins, as it does where presenting copies the picture out (Mesa's software GL under X).
// There a frame needs to draw only what changed, straight into the window, instead of keeping
// the picture in a texture of its own and copying all of it out on every frame. Elsewhere
// (buffers that are swapped, a browser that clears its canvas) the back buffer holds something
// older or nothing, and the texture stays.
//
// Over two presented frames, each marks one pixel in a colour of its own just before it is
// presented; the frame after each reads the pixel back. Both marks found: the back buffer keeps.
class BackBufferProbe {
public:
    enum class Verdict { Unknown, Kept, NotKept };

    explicit BackBufferProbe(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Marks the pixel in the window's back buffer, until the verdict is in.
    void Mark();
    // Reads back the last mark, before anything of the new frame is drawn.
    Verdict Check();
    // The window changed (its size, full screen, a lost device): asks again.
    void Restart();
    Verdict verdict() const { return verdict_; }

private:
    SDL_Renderer* renderer_;
    Verdict verdict_ = Verdict::Unknown;
    // Marks found so far, and whether the last frame made one.
    int found_ = 0;
    bool marked_ = false;
};

}  // namespace platform::sdl
