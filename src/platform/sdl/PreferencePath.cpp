#include "platform/sdl/PreferencePath.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

std::string UserDataFolder() {
    // Needs no window and no SDL_Init; makes the folder when missing.
    char* folder = SDL_GetPrefPath("Fourfall", "Fourfall");
    if (folder == nullptr) {
        Log::Error(std::string("No user data folder: ") + SDL_GetError());
        return "";
    }
    std::string path = folder;
    SDL_free(folder);
    return path;
}

std::string DefaultPreferencePath() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? "" : folder + "prefs.sqlite";
}

}  // namespace platform
