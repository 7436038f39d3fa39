// Writes daily games for the board's process tests and its load client: exported replays of the
// day's seed, each another game (its first drops made otherwise).
//
//   fourfall_board_replays YYYY-MM-DD COUNT FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "DailyReplays.h"
#include "server/DailyReplayCheck.h"

int main(int argc, char** argv) {
    int year = 0;
    int month = 0;
    int day = 0;
    int count = 0;
    if (argc != 4 || std::sscanf(argv[1], "%d-%d-%d", &year, &month, &day) != 3 ||
        std::sscanf(argv[2], "%d", &count) != 1 || count < 1 || count > 100000) {
        std::cerr << "usage: fourfall_board_replays YYYY-MM-DD COUNT FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[3];
    std::filesystem::create_directories(folder);
    const game::CalendarDay date{year, month, day};
    const std::int64_t now = boardtest::DayStart(date) + 86399;
    std::set<std::string> games;
    int written = 0;
    // First drops that come to the same board play the same game: those are left out, so that
    // every file is a game of its own.
    for (int variant = 0; written < count && variant < count * 10; ++variant) {
        const std::string replay =
            boardtest::PlayDailyReplay(date, variant, 3600 + variant * 10 % 80000);
        const server::DailyReplayCheck check = server::DailyReplayCheck::Read(replay, now);
        if (!check.accepted || !games.insert(check.game).second) {
            continue;
        }
        std::ofstream(folder / ("daily-" + std::to_string(written) + ".replay")) << replay;
        ++written;
    }
    std::cout << "wrote " << written << " daily games of " << date.Text() << " to "
              << folder.string() << "\n";
    return written == count ? 0 : 1;
}
