#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/PreferenceStore.h"

// The window backend as main() sees it: SDL's headers stay inside this folder.

#ifdef __ANDROID__
// SDL's Android activity loads the game as libmain.so and calls its exported C function SDL_main:
// through this header, main() is that function.
#define main SDL_main
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv);
#endif

namespace platform::sdl {

// The game in a window of the desktop's portrait size; null, with an error logged, when no window
// can be made. `backdrop`: the sprite the first frame is drawn on, over the whole canvas;
// `firstPictures`: the others it shows. They are read while the window opens.
std::unique_ptr<Backend> CreateWindowBackend(std::unique_ptr<PreferenceStore> prefs,
                                             std::string backdrop,
                                             std::vector<std::string> firstPictures);

}  // namespace platform::sdl
