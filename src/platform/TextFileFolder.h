#pragma once

#include <string>

#include "platform/Device.h"

namespace platform {

// Writes `text` to `folder`/`name`, making the folder when it is missing: the file's path, or
// the error when it could not be written whole. An existing file of that name is replaced.
Device::Shared WriteTextFile(const std::string& folder, const std::string& name,
                             const std::string& text);

}  // namespace platform
