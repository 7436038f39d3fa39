#pragma once

#include <cstdint>
#include <string>

#include "game/DailyGame.h"
#include "game/GameRecord.h"
#include "server/ReplayVerifier.h"

namespace server {

// Whether an exported game may rank: a daily game of today or yesterday (UTC) by its seed, not
// ended in the future, started with the daily purse, that plays from its moves to the score and
// gold it names.
struct DailyReplayCheck {
    // A game's clock may run a little ahead of the board's.
    static constexpr std::int64_t kClockSlackSeconds = 300;

    bool accepted = false;
    std::string error;  // why not, when refused
    game::GameRecord record;
    game::CalendarDay day;  // the daily game's date
    std::string game;       // the game's fingerprint: its seed and moves, not their pacing

    // `nowSeconds`: the board's clock, UTC seconds.
    static DailyReplayCheck Run(const std::string& text, std::int64_t nowSeconds,
                                ReplayVerifier& verifier);
    // What the replay says, without playing it: refused for the same reasons but the last.
    static DailyReplayCheck Read(const std::string& text, std::int64_t nowSeconds);
};

}  // namespace server
