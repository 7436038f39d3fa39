#pragma once

// A finished game's record belongs to the model, which verifies it; the scene keeps and lists it
// under the same name.
#include "game/GameRecord.h"

namespace manager {

using game::GameRecord;

}  // namespace manager
