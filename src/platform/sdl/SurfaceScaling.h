#pragma once

#include <SDL.h>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The picture resized to `width` x `height` pixels by averaging the source pixels that each new
// pixel covers: in RGBA32, or, from a JPEG's RGB24, in XRGB8888, which windows draw in. Colours are
// weighed by their opacity, so transparent pixels do not darken the edges of what they surround.
// Null when the sizes are not positive.
SurfaceHandle ScaleSurface(SDL_Surface& source, int width, int height);

}  // namespace platform::sdl
