#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The game's picture files: PNG and JPEG read into surfaces, PNG written from one.
//
// A picture comes as RGBA32, or as RGB24 when it is a JPEG, which has no see-through pixel.
// Null, with `problem` saying why, when the bytes are no picture that can be read.
SurfaceHandle DecodePicture(const void* bytes, std::size_t size, std::string& problem);
// The picture in `file`, read whole and then closed.
SurfaceHandle ReadPicture(SDL_RWops* file, std::string& problem);
// Writes an RGB24 or RGBA32 picture to `path` as a PNG; false, with `problem` saying why and no
// file left behind, when it cannot.
bool WritePng(const SDL_Surface& picture, const std::string& path, std::string& problem);

}  // namespace platform::sdl
