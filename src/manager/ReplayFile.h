#pragma once

// An exported game's file belongs to the model, which verifies it; the scene reads and writes it
// under the same name.
#include "game/ReplayFile.h"
#include "manager/GameRecord.h"

namespace manager {

using game::ReplayFile;

}  // namespace manager
