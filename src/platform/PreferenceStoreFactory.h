#pragma once

#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

namespace platform {

// Opens the game's preference file at `path`, making it and its folder when missing. A symbolic
// link is followed once, and the file it leads to is used for everything. A regular file that
// cannot be read as ours is moved aside (to "<path>.corrupt-<date>-<time>") and a fresh one takes
// its place; a directory, a device or any other kind of file is left alone, and when no file can
// be used at all, the settings live in memory for this run. Either way one error line says what
// happened. The one failure: none, and nothing logged, when another game holds the file (see
// PreferenceStoreLock), as one game at a time plays on a store.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path);

}  // namespace platform
