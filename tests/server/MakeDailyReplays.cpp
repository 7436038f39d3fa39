// Writes daily games for the board's process tests and its load client: one exported replay a
// starting purse (0, 10, 20, ... gold), each another game of the day's seed.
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
    // Purses that buy the same power-ups at the same moments play the same game: those are
    // left out, so that every file is a game of its own.
    for (int gold = 0; written < count && gold < count * 100; gold += 10) {
        const std::string replay = boardtest::PlayDailyReplay(date, gold, 3600 + gold % 80000);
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
