// The board's command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "server/BoardOptions.h"

namespace {

using server::BoardOptions;

// Runs the board's real parser on `words` as if typed after the program's name. The words are
// taken by value because argv must point into strings that can be written to, and the name goes in
// before the loop, since inserting afterwards could move the strings and leave the pointers
// dangling.
bool Parse(std::vector<std::string> words, BoardOptions& options, std::string& error) {
    words.insert(words.begin(), "fourfall-board");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return options.Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(BoardOptions, ReadsWhereToListenTheStoreAndTheHeldDay) {
    BoardOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--listen", "[::1]:0", "--db", "postgresql://board@127.0.0.1/board",
                       "--site", "build-web", "--today", "2028-02-29", "--player-limit", "0",
                       "--trusted-proxy", "10.0.0.5,10.0.0.6", "--trusted-proxy", "::1"},
                      options, error))
        << error;
    EXPECT_EQ(options.host, "::1");
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.store, "postgresql://board@127.0.0.1/board");
    EXPECT_EQ(options.site, "build-web");
    ASSERT_TRUE(options.today);
    EXPECT_EQ(options.today->Text(), "2028-02-29");
    EXPECT_EQ(options.limits.playerPerMinute, 0);
    EXPECT_EQ(options.proxies.ClientOf("::1", "203.0.113.7, 10.0.0.6"), "203.0.113.7");
    // The held day's first second, as the game's calendar counts it.
    EXPECT_EQ(BoardOptions::DayStartSeconds({2026, 12, 23}), 1797984000);
    // The epoch is day zero, and the value above lies 20810 whole days of 86400 seconds after it.
    EXPECT_EQ(BoardOptions::DayStartSeconds({1970, 1, 1}), 0);
}

TEST(BoardOptions, DefaultsToSqliteInTheDataFolder) {
    // A data folder of the test's own: the default store's folder is made when missing.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("fourfall-data-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    BoardOptions options;
    std::string error;
    // The result is kept rather than asserted here: a failing ASSERT leaves the test at once, and
    // the variable would stay set for the tests that follow.
    const bool read = Parse({}, options, error);
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.port, 8081);
    EXPECT_EQ(options.store, "sqlite:" + (data / "Fourfall/Fourfall/board.sqlite").string());
    EXPECT_TRUE(std::filesystem::is_directory(data / "Fourfall/Fourfall"));
    std::filesystem::remove_all(data);
}

TEST(BoardOptions, TheGuideListsEveryOptionOfTheUsage) {
    std::ifstream file(std::string(FOURFALL_SOURCE_DIR) + "/docs/board.md");
    ASSERT_TRUE(file) << "the guide reads";
    std::stringstream guide;
    guide << file.rdbuf();
    // Held in a named string because the regex iterators point into it for the whole loop.
    const std::string usage = BoardOptions::Usage();
    const std::regex option("--([a-z-]+)");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        ++options;
        // A row of the table of options that names it.
        const std::regex row("\n\\| [^\n]*`--" + (*it)[1].str() + "[ `]");
        // The closing space or backtick in the pattern ends the name, so a row for a longer option
        // that merely starts with the same letters does not count.
        EXPECT_TRUE(std::regex_search(guide.str(), row)) << "--" << (*it)[1] << " has no row";
    }
    // Without a lower bound the test would pass on a usage text in which the pattern finds
    // nothing.
    EXPECT_GT(options, 8);
}

TEST(BoardOptions, RefusesWhatDoesNotRead) {
    // Among these, 65536 is one past the highest port, February has no 30th day, --db lacks its
    // value and --verbose is no option of the board.
    const std::vector<std::vector<std::string>> cases = {
        {"--listen", "8081"},        {"--listen", "127.0.0.1:65536"},
        {"--listen", "127.0.0.1:x"}, {"--today", "2026-02-30"},
        {"--today", "23.12.2026"},   {"--threads", "0"},
        {"--player-limit", "-1"},    {"--db"},
        {"--verbose", "1"},          {"--trusted-proxy", "10.0.0.0/8"},
    };
    for (const auto& words : cases) {
        BoardOptions options;
        std::string error;
        EXPECT_FALSE(Parse(words, options, error)) << words[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
