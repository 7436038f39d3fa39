#pragma once

#include <optional>
#include <string>

#include "game/GameRecord.h"

namespace game {

// A game exported to share: a small text file of "name value" lines that `fourfall --headless
// --replay FILE` plays again. The store's row id is not part of it.
//
//   fourfall replay 1
//   version 0.1.0
//   seed 12345
//   daily 0
//   started 1766448000
//   ended 1766448600
//   score 1560
//   gold 15
//   log <the encoded moves>
struct ReplayFile {
    static std::string ToText(const GameRecord& record);
    // The game in `text`; none, with why in `error`, for a damaged or foreign file.
    static std::optional<GameRecord> FromText(const std::string& text, std::string& error);
};

}  // namespace game
