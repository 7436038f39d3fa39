#pragma once

#include <string>

namespace platform::sdl {

// Tells the player something that cannot wait for a screen: a box of its own, with no window
// needed (before the game's window exists or after it is gone). False when the system could not
// show it.
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace platform::sdl
