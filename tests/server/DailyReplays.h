#pragma once

#include <string>

#include "game/DailyGame.h"

namespace boardtest {

// The first second of `day`, UTC.
std::int64_t DayStart(const game::CalendarDay& day);

// `day`'s daily game played to its end, ended at `endedSeconds` into the day, as the exported
// replay's text. Variant 0 is the autoplay bot's own game; any other makes the first drops itself,
// at the columns of the variant's digits in base 8 (lowest first), and leaves the rest to the bot
// after a trip that keeps the game: another game of the same day for each variant, mostly.
std::string PlayDailyReplay(const game::CalendarDay& day, int variant,
                            std::int64_t endedSeconds = 3600);

// The replay's text with the value of its line `name` replaced.
std::string WithField(const std::string& replay, const std::string& name, const std::string& value);

}  // namespace boardtest
