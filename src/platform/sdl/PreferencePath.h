#pragma once

#include <string>

namespace platform {

// The preference file in the user's data folder for this game ("prefs.sqlite"), or an empty text
// when the system names no such folder.
std::string DefaultPreferencePath();

}  // namespace platform
