/*
 * Reads the board's command line into BoardOptions and fills in the store when none was given.
 * Parse takes the arguments as pairs of option and value; numbers, dates and the listening address
 * go through Read helpers that report success, and a failure becomes one error text.
 * DayStartSeconds turns a date into UTC seconds, and ReadDay relies on it to tell real dates from
 * impossible ones.
 */
#include "server/BoardOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace server {

namespace {

// Value, min and max must deduce the same Number, hence 0.0 and not 0 for the limits held as
// double. The value is written only on success.
template <class Number>
bool ReadNumber(const std::string& text, Number& value, Number min, Number max) {
    Number read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size() || read < min || read > max) {
        return false;
    }
    value = read;
    return true;
}

bool ReadListen(const std::string& text, BoardOptions& options) {
    // The last colon splits host from port, since an IPv6 host has colons of its own: "[::1]:8081"
    // splits at 5 into "[::1]" and 8081. A port that does not read leaves both options unchanged.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);  // [::1]:8081
    }
    if (!ReadNumber(text.substr(colon + 1), options.port, 0, 65535)) {
        return false;
    }
    options.host = host;
    return true;
}

bool ReadDay(const std::string& text, game::CalendarDay& day) {
    int year = 0;
    int month = 0;
    int date = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !ReadNumber(text.substr(0, 4), year, 1970, 9999) ||
        !ReadNumber(text.substr(5, 2), month, 1, 12) ||
        !ReadNumber(text.substr(8, 2), date, 1, 31)) {
        return false;
    }
    // The ranges above let 2026-02-30 by. Its seconds fall on 2 March, so UtcDay gives back
    // 2026-03-02 and the comparison fails.
    day = {year, month, date};
    // 2026-02-30 and the like are no day.
    return game::UtcDay(BoardOptions::DayStartSeconds(day)) == day;
}

}  // namespace

const char* BoardOptions::Usage() {
    return "usage: fourfall-board [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...]\n"
           "                      [--site DIR] [--today YYYY-MM-DD] [--threads N]\n"
           "                      [--player-limit N] [--address-limit N]\n"
           "                      [--trusted-proxy ADDR[,ADDR...]]\n"
           "  --listen         where to answer (127.0.0.1:8081; port 0 takes a free one)\n"
           "  --db             the ranking's store (an SQLite file in the user's data folder)\n"
           "  --site           a folder served at / beside the API (the web app's build)\n"
           "  --today          hold the calendar at that day's last second (for tests)\n"
           "  --threads        requests served at once (128)\n"
           "  --player-limit   submissions a minute per player (6; 0: no limit)\n"
           "  --address-limit  submissions a minute per address (120; 0: no limit)\n"
           "  --trusted-proxy  proxies in front whose X-Forwarded-For names the client's\n"
           "                   address (none: the peer's address is the client's)\n";
}

bool BoardOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Help takes no value, so it comes before the check for one. Parsing goes on, and a later
        // mistake still returns false.
        if (option == "--help" || option == "-h") {
            help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        bool read = true;
        if (option == "--listen") {
            read = ReadListen(value, *this);
        } else if (option == "--db") {
            store = value;
        } else if (option == "--site") {
            site = value;
        } else if (option == "--today") {
            game::CalendarDay day;
            read = ReadDay(value, day);
            today = day;
        } else if (option == "--threads") {
            read = ReadNumber(value, threads, 1, 4096);
        } else if (option == "--player-limit") {
            read = ReadNumber(value, limits.playerPerMinute, 0.0, 1e9);
            // The burst follows the rate: --player-limit 20 sets both to 20.
            limits.playerBurst = limits.playerPerMinute;
        } else if (option == "--address-limit") {
            read = ReadNumber(value, limits.addressPerMinute, 0.0, 1e9);
            limits.addressBurst = limits.addressPerMinute / 2;
        } else if (option == "--trusted-proxy") {
            read = proxies.Add(value);
        } else {
            error = "unknown option " + option;
            return false;
        }
        if (!read) {
            error = "cannot read " + option + " " + value;
            return false;
        }
    }
    // DefaultStore is asked only when there is no store yet, because it also creates the folder.
    if (store.empty()) {
        const std::string path = DefaultStore();
        if (path.empty()) {
            error = "no home folder for the default store: give --db";
            return false;
        }
        store = "sqlite:" + path;
    }
    return true;
}

std::string BoardOptions::DefaultStore() {
    std::filesystem::path folder;
    // A variable set to nothing counts as unset; an empty folder would make the path relative to
    // the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        folder = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        return "";
    }
    folder /= "Fourfall/Fourfall";
    // With an error_code the call reports failure instead of throwing, so a returned path does not
    // prove that the folder exists.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return (folder / "board.sqlite").string();
}

}  // namespace server

namespace server {

// January and February count as months 10 and 11 of the year before, so the leap day comes last
// and shifts no month. 1970-01-01 gives year 1969, era 4, yearOfEra 369, dayOfYear 306 and
// dayOfEra 135080; 4 * 146097 + 135080 - 719468 is 0.
std::int64_t BoardOptions::DayStartSeconds(const game::CalendarDay& day) {
    // Days since 1970-01-01 of a civil date, in 400-year eras that start on 1 March.
    const int year = day.year - (day.month <= 2 ? 1 : 0);
    // Integer division rounds toward zero; taking off 399 first makes negative years round down,
    // so year -1 lands in era -1 and yearOfEra stays within 0 to 399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March,
    // 31 for April, 61 for May.
    const int dayOfYear = (153 * (day.month + (day.month > 2 ? -3 : 9)) + 2) / 5 + day.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The cast comes first because the seconds outgrow 32 bits in 2038.
    return (static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468) * 86400;
}

}  // namespace server
