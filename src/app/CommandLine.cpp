/*
 * Turns the program's arguments into the fields of CommandLine in one pass from left to right,
 * then refuses combinations that cannot run together. Options that take a value fetch it through a
 * small lambda, which also moves the loop past it. The first mistake ends the parse with false and
 * a message in `error`. Fields set before the mistake keep their values, so a caller must go by
 * the result and not by the fields.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace app {

namespace {

// Accepts text only when the whole of it is a number that fits T: `12` passes, while `12x`, `+12`,
// a leading space or a number too large fail. The value can change even on failure, since `12x`
// stores 12 before the leftover x is noticed.
template <class T>
bool Number(const char* text, T& value) {
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, value);
    return error == std::errc() && rest == end;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: fourfall [--headless] [--seed N] [--prefs PATH] [--script FILE|-] [--check]\n"
           "                [--verbose]\n"
           "       fourfall --headless --autoplay GAMES [--chaos] [--seed N] [--check]\n"
           "       fourfall --headless --replay FILE\n"
           "       fourfall --verify FILE\n"
           "       fourfall --help | --version\n"
           "\n"
           "  --headless        no window: fixed 1/60 s frames on a virtual 720 x 1440 screen\n"
           "  --seed N          seed of the game's random numbers (default: from the clock)\n"
           "  --prefs PATH      the preference store to use, made when missing\n"
           "                    (headless default: a store in memory)\n"
           "  --script FILE     run the commands of FILE (- for standard input), then exit\n"
           "  --autoplay GAMES  let the game play itself GAMES times and print a summary\n"
           "  --chaos           with --autoplay: play as a restless player, at random\n"
           "  --replay FILE     play the game exported to FILE again and print its score,\n"
           "                    board and checksum; exit 2 when the file is damaged, 1 when\n"
           "                    the game does not end with the score the file names\n"
           "  --verify FILE     fold the moves of the game exported to FILE over the rules,\n"
           "                    without a screen, and print what --replay prints; exit 2\n"
           "                    when the file is damaged, 1 when the game does not end with\n"
           "                    the score and gold the file names\n"
           "  --check           with --autoplay or --script: check the game after every\n"
           "                    frame and stop at the first fault\n"
           "  --verbose         show the game's debug lines too, not only warnings and errors\n";
}

// Expects `error` to be empty on entry, because the number options keep any text already in it. An
// option given twice takes its last value.
bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty value (a variable that was never set) is no value: taken as none, the run
        // would do nothing for ever.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = arg + " needs " + what;
                return nullptr;
            }
            // Steps the loop's own index, so the value is not read as an option on the next round.
            // It is taken as it stands, which lets `-` through for --script.
            return argv[++i];
        };
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--chaos") {
            chaos = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag: parsing goes on, so a mistake elsewhere on the line still
            // returns false.
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--seed") {
            const char* text = value("a number");
            std::uint32_t number = 0;
            // A missing value already has its message from the lambda. The range text is for a
            // value that was there but did not parse, such as `-1` or `4294967296`.
            if (!text || !Number(text, number)) {
                error = error.empty() ? "--seed needs a whole number from 0 to 4294967295" : error;
                return false;
            }
            seed = number;
        } else if (arg == "--prefs") {
            const char* text = value("a file path");
            if (!text) {
                return false;
            }
            prefsPath = text;
        } else if (arg == "--script") {
            const char* text = value("a file name or -");
            if (!text) {
                return false;
            }
            script = text;
        } else if (arg == "--replay") {
            const char* text = value("a file name");
            if (!text) {
                return false;
            }
            replay = text;
        } else if (arg == "--verify") {
            const char* text = value("a file name");
            if (!text) {
                return false;
            }
            verify = text;
        } else if (arg == "--autoplay") {
            const char* text = value("a number of games");
            // Parses straight into the field, so a refused count such as 2000000 stays in it after
            // the false return. The lower bound keeps 0 free to mean that --autoplay was not
            // given.
            if (!text || !Number(text, autoplayGames) || autoplayGames < 1 ||
                autoplayGames > kMaxAutoplayGames) {
                error = error.empty() ? "--autoplay needs a number of games from 1 to " +
                                            std::to_string(kMaxAutoplayGames)
                                      : error;
                return false;
            }
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    // Combinations are judged after the loop, so the order of the options does not matter.
    if (chaos && autoplayGames == 0) {
        error = "--chaos needs --autoplay";
        return false;
    }
    if (!script.empty() && autoplayGames > 0) {
        error = "--script and --autoplay cannot be used together";
        return false;
    }
    // --replay with --chaos needs no test here: without --autoplay the chaos test above has
    // refused it, and with --autoplay this one does.
    if (!replay.empty() && (!script.empty() || autoplayGames > 0)) {
        error = "--replay cannot be used with --script or --autoplay";
        return false;
    }
    // The refused options are listed one by one, so a new option that must not go with --verify
    // has to be added here.
    if (!verify.empty() && (!replay.empty() || !script.empty() || autoplayGames > 0 ||
                            !prefsPath.empty() || chaos || check)) {
        error = "--verify runs alone: leave out the other options";
        return false;
    }
    if (!replay.empty() && !prefsPath.empty()) {
        // A game played again would add to the store's gold, statistics and records.
        error = "--replay plays in a store of its own; leave out --prefs";
        return false;
    }
    return true;
}

}  // namespace app
