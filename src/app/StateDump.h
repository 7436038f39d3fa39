#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace app {

// The state of a run as one JSON object: the frame, the screen, the clock, the log lines since the
// last dump, the store, every named widget, and on the game screen the game itself.
nlohmann::json StateDump(platform::World& world, const std::vector<platform::LogLine>& log);
// The values of a preference store as one JSON object, each with its own JSON type.
nlohmann::json PrefsJson(const std::map<std::string, platform::PreferenceStore::Value>& values);

// `value` as one line of text. A string that is not UTF-8 (a store value or a text written by
// hand) shows its bad bytes as U+FFFD instead of stopping the game.
std::string JsonLine(const nlohmann::json& value);

// The code of a state given by its name or its number; -1 when it is neither.
int StateCode(const std::string& text);

}  // namespace app
