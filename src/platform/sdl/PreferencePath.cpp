#include "platform/sdl/PreferencePath.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

std::string DefaultPreferencePath() {
    // Needs no window and no SDL_Init; makes the folder when missing.
    char* folder = SDL_GetPrefPath("Fourfall", "Fourfall");
    if (folder == nullptr) {
        Log::Error(std::string("No folder for the preference file: ") + SDL_GetError());
        return "";
    }
    std::string path = std::string(folder) + "prefs.sqlite";
    SDL_free(folder);
    return path;
}

}  // namespace platform
