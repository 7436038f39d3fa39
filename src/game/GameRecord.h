#pragma once

#include <cstdint>
#include <string>

namespace game {

// One finished game as the records keep it: enough to list it and to play it again.
struct GameRecord {
    std::int64_t id = 0;       // the store's row; 0 for a game not stored yet
    std::int64_t started = 0;  // UTC seconds
    std::int64_t ended = 0;    // UTC seconds
    int score = 0;
    int gold = 0;  // gold the game earned
    bool daily = false;
    std::uint32_t seed = 0;  // the game's own random draws start from it
    std::string version;     // the build that played it
    std::string log;         // the game's moves, as InputLog::Encode writes them

    bool operator==(const GameRecord&) const = default;
};

}  // namespace game
