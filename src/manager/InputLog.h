#pragma once

// A game's log of moves belongs to the model, which replays it to verify a game; the scene
// records and plays it under the same names.
#include "game/InputLog.h"

namespace manager {

using game::InputLog;
using game::Move;

}  // namespace manager
