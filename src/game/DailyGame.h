#pragma once

#include <cstdint>
#include <string>

// The daily game: one game a calendar day (UTC), the same on every device, so that players can
// compare their scores. Its seed is a pure function of the date.
namespace game {

struct CalendarDay {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31

    // The date as the number YYYYMMDD, the form the store keeps, and back.
    int Number() const { return year * 10000 + month * 100 + day; }
    static CalendarDay FromNumber(int number) {
        return {number / 10000, number / 100 % 100, number % 100};
    }
    // "YYYY-MM-DD".
    std::string Text() const;
    bool operator==(const CalendarDay&) const = default;
};

// The moments whose day has four-digit year: from 0001-01-01 00:00:00 to 9999-12-31 23:59:59 UTC,
// in seconds since 1970-01-01 00:00 UTC. A clock or a stored time outside them is damage: the
// day's number YYYYMMDD would not fit an int.
constexpr std::int64_t kFirstMoment = -62135596800;
constexpr std::int64_t kLastMoment = 253402300799;
constexpr bool IsCalendarMoment(std::int64_t seconds) {
    return seconds >= kFirstMoment && seconds <= kLastMoment;
}

// The UTC calendar day of a moment given in seconds since 1970-01-01 00:00 UTC (earlier moments
// are negative).
CalendarDay UtcDay(std::int64_t secondsSinceEpoch);

// The seed of the day's game: the date's number YYYYMMDD, mixed so that neighbouring days play
// unalike. Fixed for good: every device and every later version gives a day the same seed.
std::uint32_t DailySeed(const CalendarDay& day);

// The gold every daily game starts with, whatever the player owns.
int DailyPurse();

}  // namespace game
