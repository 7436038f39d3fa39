/*
 * Tests with one pixel whether the back buffer survives presenting. The first check after a mark
 * settles the verdict, which then stands, with no more drawing or reading, until a restart.
 */
#include "platform/sdl/BackBufferProbe.h"

#include <cstdlib>

namespace platform::sdl {

namespace {

// Two dark colours apart even where the window keeps 5 or 6 bits a channel.
constexpr SDL_Color kMarks[] = {{8, 0, 48, 255}, {48, 8, 0, 255}};
// The marks differ by 40 in red and 48 in blue, so no pixel can be within 8 of both.
constexpr int kTolerance = 8;
const SDL_Rect kPixel{0, 0, 1, 1};

bool Near(Uint8 a, Uint8 b) {
    return std::abs(int{a} - int{b}) <= kTolerance;
}

}  // namespace

void BackBufferProbe::Mark() {
    if (verdict_ != Verdict::Unknown) {
        return;
    }
    const SDL_Color& mark = kMarks[attempt_ % 2];
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, mark.r, mark.g, mark.b, mark.a);
    SDL_RenderFillRect(renderer_, &kPixel);
    marked_ = true;
}

BackBufferProbe::Verdict BackBufferProbe::Check() {
    if (verdict_ != Verdict::Unknown || !marked_) {
        return verdict_;
    }
    marked_ = false;
    Uint8 pixel[4] = {};
    const SDL_Color& mark = kMarks[attempt_ % 2];
    // A pixel that cannot be read counts as not kept.
    const bool kept =
        SDL_RenderReadPixels(renderer_, &kPixel, SDL_PIXELFORMAT_RGBA32, pixel, 4) == 0 &&
        Near(pixel[0], mark.r) && Near(pixel[1], mark.g) && Near(pixel[2], mark.b);
    verdict_ = kept ? Verdict::Kept : Verdict::NotKept;
    return verdict_;
}

void BackBufferProbe::Restart() {
    verdict_ = Verdict::Unknown;
    marked_ = false;
    // Moves on to the other colour; Mark and Check both derive it from this count.
    ++attempt_;
}

}  // namespace platform::sdl
