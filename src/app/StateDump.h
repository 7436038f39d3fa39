#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"

namespace app {

// The state of a run as one JSON object: the frame, the screen, the clock, the log lines since the
// last dump, the store, every named widget, and on the game screen the game itself.
nlohmann::json StateDump(platform::World& world, const std::vector<platform::LogLine>& log);

// The name of a game state code, such as "INTERACTING"; empty for an unknown code.
const char* StateName(int state);
// The code of a state given by its name or its number; -1 when it is neither.
int StateCode(const std::string& text);

}  // namespace app
