#pragma once

#include <string>

namespace platform {

// The user's data folder for this game, ending in the path separator (made when missing), or
// an empty text, with an error logged, when the system names no such folder.
std::string UserDataFolder();

// The preference file in the user's data folder for this game ("prefs.sqlite"), or an empty text
// when the system names no such folder.
std::string DefaultPreferencePath();

}  // namespace platform
