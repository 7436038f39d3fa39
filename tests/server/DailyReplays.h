#pragma once

#include <string>

#include "game/DailyGame.h"

namespace boardtest {

// The first second of `day`, UTC.
std::int64_t DayStart(const game::CalendarDay& day);

// `day`'s daily game played to its end by the autoplay bot, with `startingGold` in the purse (the
// power-ups it can buy make each purse another game), ended at `endedSeconds` into the day, as
// the exported replay's text.
std::string PlayDailyReplay(const game::CalendarDay& day, int startingGold,
                            std::int64_t endedSeconds = 3600);

// The replay's text with the value of its line `name` replaced.
std::string WithField(const std::string& replay, const std::string& name, const std::string& value);

}  // namespace boardtest
