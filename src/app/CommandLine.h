#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the player or a test asked for on the command line.
struct CommandLine {
    // More games than anyone waits for (days of play); a larger count is a slip of the keyboard.
    static constexpr int kMaxAutoplayGames = 1'000'000;

    bool headless = false;
    std::optional<std::uint32_t> seed;
    std::string prefsPath;  // empty: the default store (the window) or memory (headless)
    std::string script;     // "-" for standard input
    std::string replay;     // an exported game to play again
    std::string verify;     // an exported game to verify over the model
    int autoplayGames = 0;
    bool chaos = false;
    bool check = false;
    bool verbose = false;  // the debug lines on the terminal too
    bool help = false;
    bool version = false;

    // Parses the arguments; on a mistake returns false with `error` set.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace app
