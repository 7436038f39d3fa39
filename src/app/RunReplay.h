#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "manager/GameRecord.h"
#include "platform/Backend.h"

namespace app {

// What a game played again from its record came to.
struct ReplayOutcome {
    bool played = false;  // false: the log does not fit the game (`failure` says why)
    std::string failure;
    int score = 0;
    int gold = 0;       // gold the game earned
    std::string board;  // the game's ten rows, each with its newline
    std::string checksum;
};

// Plays `record` again on the backend's game screen, as fast as its frames go.
ReplayOutcome Replay(platform::Backend& backend, const manager::GameRecord& record);

// A replay file is a few kilobytes; a file far larger is none.
constexpr std::size_t kMaxReplayBytes = 16 << 20;

// Reads the replay whole. Only a regular file is read (a device never ends, a pipe nobody
// writes to never answers), and only up to kMaxReplayBytes; none, with why in `error`, otherwise.
std::optional<std::string> ReadReplay(const std::string& path, std::string& error);

// `fourfall --headless --replay FILE`: prints the score, gold, board and checksum of the game
// in FILE. 0 when it ends with the score the file names, 1 when it ends otherwise, 2 when the
// file cannot be read or is damaged.
int RunReplay(platform::Backend& backend, const std::string& path, std::ostream& out,
              std::ostream& err);

}  // namespace app
