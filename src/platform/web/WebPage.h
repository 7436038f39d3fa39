#pragma once

#include <memory>

#include "platform/Backend.h"

namespace platform {

// Runs the game inside a web page from here on: the browser's animation frames drive the
// backend, the preference files are copied into the page's IndexedDB after every save, and the
// page going out of sight (another tab, another app, the screen off, the tab closing) counts as
// the application going to the background. Does not return.
[[noreturn]] void RunInPage(std::unique_ptr<Backend> backend);

}  // namespace platform
