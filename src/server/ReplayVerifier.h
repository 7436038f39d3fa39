#pragma once

#include <string>

#include "game/GameRecord.h"

namespace server {

// What playing a submitted game again came to.
struct ReplayVerdict {
    bool played = false;  // false: the moves do not fit the game (`failure` says why)
    std::string failure;
    int score = 0;
    int gold = 0;
};

// Plays a game from its seed and moves to its end. May be called from any thread.
class ReplayVerifier {
public:
    virtual ~ReplayVerifier() = default;
    virtual ReplayVerdict Verify(const game::GameRecord& record) = 0;
};

}  // namespace server
