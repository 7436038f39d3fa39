#pragma once

#include <string>

#include "platform/Device.h"

namespace platform {

// Writes `text` to `folder`/`name`, making the folder when it is missing: the file's path, or
// the error when it could not be written whole. Nothing there is ever replaced: when the name is
// taken by another file (or anything else), the file gets the first free name of "name-2.txt",
// "name-3.txt", ...; a file that already holds exactly `text` is the one given back.
Device::Shared WriteTextFile(const std::string& folder, const std::string& name,
                             const std::string& text);

}  // namespace platform
