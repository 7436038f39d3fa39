#include "game/DailyGame.h"

#include <cstdio>

#include "conf/Config.h"

namespace game {

std::string CalendarDay::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

CalendarDay UtcDay(std::int64_t secondsSinceEpoch) {
    // Whole days since the epoch, rounded down for moments before it.
    std::int64_t days = secondsSinceEpoch / 86400;
    if (secondsSinceEpoch % 86400 < 0) {
        --days;
    }
    // The civil date of a day number, counted in 400-year eras that start on 1 March, so that
    // the leap day ends each year of the count.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
    CalendarDay result;
    result.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    result.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    result.year = static_cast<int>(yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    return result;
}

std::uint32_t DailySeed(const CalendarDay& day) {
    // MurmurHash3's finaliser: every bit of the date moves about half the seed's bits.
    auto mixed = static_cast<std::uint32_t>(day.Number());
    mixed ^= mixed >> 16;
    mixed *= 0x85ebca6bu;
    mixed ^= mixed >> 13;
    mixed *= 0xc2b2ae35u;
    mixed ^= mixed >> 16;
    return mixed;
}

int DailyPurse() {
    return conf::Config::DAILY_PURSE;
}

}  // namespace game
