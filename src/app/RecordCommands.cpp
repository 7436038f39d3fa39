/*
 * Turns the words of two script commands into changes of the world: a finished game joins the
 * stored records, or the device clock is held. Both read and check the whole command before they
 * write, so a refused one leaves the store and the clock as they were.
 */
#include "app/RecordCommands.h"

#include <cstdint>

#include "app/ScriptWords.h"
#include "game/DailyGame.h"
#include "manager/GameRecords.h"

namespace app {

// Takes the name=value words in any order; when a name comes twice, the later value stands.
std::string AddRecord(platform::World& world, const std::vector<std::string>& words) {
    manager::GameRecord record;
    record.version = FOURFALL_VERSION;
    record.log = "1:0:";
    bool scored = false;
    bool ended = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Splits at the first '=', so "log=a=b" gives the name "log" and the value "a=b". A word
        // without one starts as unread and is refused whatever its name.
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        bool read = equals != std::string::npos;
        if (name == "score") {
            read = read && Parse(value, record.score);
            scored = true;
        } else if (name == "ended") {
            read = read && Parse(value, record.ended);
            ended = true;
        } else if (name == "started") {
            read = read && Parse(value, record.started);
        } else if (name == "gold") {
            read = read && Parse(value, record.gold);
        } else if (name == "seed") {
            read = read && Parse(value, record.seed);
        } else if (name == "daily") {
            int daily = 0;
            read = read && Parse(value, daily) && (daily == 0 || daily == 1);
            record.daily = daily == 1;
        } else if (name == "log") {
            record.log = value;
        } else {
            read = false;
        }
        if (!read) {
            return "record takes score=N ended=T and optionally started=T gold=N daily=0|1 "
                   "seed=N log=TEXT, not " +
                   word.substr(0, 200);
        }
    }
    // Asks whether the words were given, not what they hold, so score=0 is accepted.
    if (!scored || !ended) {
        return "record needs score=N and ended=T";
    }
    // A start left out, or given as 0, becomes the end: the game then lasted no time.
    if (record.started == 0) {
        record.started = record.ended;
    }
    manager::GameRecords(world.prefs()).Add(record);
    world.prefs().SaveAndWait();
    return "";
}

std::string HoldClock(platform::World& world, const std::vector<std::string>& words) {
    std::int64_t seconds = 0;
    if (words.size() != 2 || !Parse(words[1], seconds) || !game::IsCalendarMoment(seconds)) {
        return "clock needs a moment in whole UTC seconds, from " +
               std::to_string(game::kFirstMoment) + " to " + std::to_string(game::kLastMoment) +
               " (the years 1 to 9999)";
    }
    world.device().heldUtcSeconds = seconds;
    return "";
}

}  // namespace app
