#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/DailyGame.h"
#include "server/BoardApi.h"
#include "server/TrustedProxies.h"

namespace server {

// The board's command line.
struct BoardOptions {
    std::string host = "127.0.0.1";
    int port = 8081;    // 0: any free port (printed when listening)
    std::string store;  // sqlite:PATH or postgresql://...; empty: the default SQLite file
    std::string site;   // a folder served at / beside the API; empty: the API only
    // Holds the calendar at this day's last second (tests and demonstrations).
    std::optional<game::CalendarDay> today;
    int threads = 128;
    BoardApi::Limits limits;
    // Proxies whose X-Forwarded-For names the client (--trusted-proxy); none: the peer is.
    TrustedProxies proxies;
    bool help = false;

    // Parses the arguments; on a mistake returns false with `error` set.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
    // sqlite: in the user's data folder ($XDG_DATA_HOME or ~/.local/share), beside the game's
    // own store; the folder is made when missing. Empty when there is no home folder.
    static std::string DefaultStore();
    // The first second of `day`, UTC seconds.
    static std::int64_t DayStartSeconds(const game::CalendarDay& day);
};

}  // namespace server
