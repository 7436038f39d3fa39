// The daily game's date and seed: every device must agree on both, so they are pinned here.
#include <gtest/gtest.h>

#include "game/DailyGame.h"

namespace {

using game::CalendarDay;

TEST(DailyGame, UtcDayOfMoments) {
    struct Case {
        std::int64_t seconds;
        CalendarDay day;
    };
    const Case cases[] = {
        {0, {1970, 1, 1}},
        {-1, {1969, 12, 31}},                  // just before the epoch rounds down
        {951782400, {2000, 2, 29}},            // a leap day in a year divisible by 400
        {951782400 - 1, {2000, 2, 28}},        // its last second before
        {1797984000 + 86399, {2026, 12, 23}},  // the day's last second
        {1797984000 + 86400, {2026, 12, 24}},  // midnight UTC is the next day
        {1798761600, {2027, 1, 1}},
        {4107542400, {2100, 3, 1}},  // 2100 is no leap year: 28 February is followed by March
        {4107542400 - 86400, {2100, 2, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(game::UtcDay(c.seconds), c.day);
    }
}

TEST(DailyGame, SeedIsFixedForEveryDate) {
    struct Case {
        CalendarDay day;
        int number;
        const char* text;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 19700101, "1970-01-01", 2035527673u},
        {{2000, 2, 29}, 20000229, "2000-02-29", 3747579067u},
        {{2026, 12, 23}, 20261223, "2026-12-23", 3409332588u},
        {{2026, 12, 24}, 20261224, "2026-12-24", 4235963450u},
        {{2027, 1, 1}, 20270101, "2027-01-01", 993821427u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.day.Number(), c.number);
        EXPECT_EQ(c.day.Text(), c.text);
        EXPECT_EQ(game::DailySeed(c.day), c.seed);
    }
}

}  // namespace
