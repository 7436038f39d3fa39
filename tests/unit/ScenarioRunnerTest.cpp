// The script runner's commands, as a script meets them: a line it cannot take stops the script
// with that command's own message, and the commands of the store act before any screen opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptLines.h"
#include "manager/Manager.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

// What one script left behind. The two streams are kept apart so that a test can tell a dump from
// a complaint.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the script's text on a fresh headless game with an empty store.
Outcome RunScript(const std::string& script) {
    // The manager is a singleton that outlives the backend built below, so without this reset a
    // script would start with what the one before it had left there.
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::HeadlessBackend backend(std::make_unique<platform::MemoryPreferenceStore>());
    screens::RegisterScreens(backend.world());
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // A few lines: the pipe holds them all before anything reads it.
    EXPECT_EQ(write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // This process holds the write end itself, so the reader meets the end of the script only once
    // it is closed here. Left open, a read past the last line would wait for ever.
    close(ends[1]);
    app::ScriptLines lines(ends[0], true);
    std::ostringstream out;
    std::ostringstream err;
    app::ScenarioRunner runner(backend, out, err);
    // The script runs to its end before the streams are copied, so both texts are complete.
    const int status = runner.Run(lines);
    return {status, out.str(), err.str()};
}

// Each case is the second line of a three-line script. The first line is known to work, so a
// failure belongs to the second, and the third would print if it were reached.
TEST(ScenarioRunner, ALineACommandCannotTakeStopsTheScriptWithThatCommandsMessage) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Many rows sit just past a limit: 4294967296 is one more than the highest seed, finger 10 one
    // more than the highest finger, and 0 steps one fewer than a drag needs. Others have a word
    // too many or too few.
    const Case cases[] = {
        {"bogus", "unknown command bogus"},
        {"pref-bogus x", "unknown command pref-bogus"},
        {"seed 4294967296", "seed needs a whole number from 0 to 4294967295"},
        {"pref-int a", "pref-int needs a key and a value"},
        {"pref-float a", "pref-float needs a key and a value"},
        {"pref-int a 1.5", "not a whole number: 1.5"},
        {"pref-float a +1", "not a number: +1"},
        {"pref-string", "pref-string needs a key"},
        {"pref-delete a b", "pref-delete needs a key"},
        {"board x", "board takes no words: its rows follow on the next lines"},
        {"shape 1 RR?",
         "shape needs a kind from 0 to 4 and a colour letter (R, Y, P, B, G) for each of its "
         "balls"},
        {"record score=1", "record needs score=N and ended=T"},
        {"clock x",
         "clock needs a moment in whole UTC seconds, from -62135596800 to 253402300799 (the "
         "years 1 to 9999)"},
        {"load", "load needs a screen name"},
        {"load Nowhere", "no screen named Nowhere"},
        {"frames -1", "frames needs a number of frames from 0 to 100000000"},
        {"until INTERACTING x",
         "until needs a state and at most a frame limit from 0 to 100000000"},
        {"until NOSTATE", "no state named NOSTATE"},
        {"idle x", "idle takes at most a frame limit from 0 to 100000000"},
        {"drag 0.1 0.5 0",
         "drag needs FROM and TO as fractions of the screen width, and optional STEPS from 1 to "
         "100000000"},
        {"click", "click needs a widget name"},
        {"click nobody", "no widget named nobody"},
        {"press", "press needs an action"},
        {"press nothing", "no visible button sends nothing"},
        {"pointer down 1 2 10",
         "pointer needs down, move or up, a position in pixels and optionally a finger from 0 to "
         "9"},
        {"pointer sideways 1 2", "pointer needs down, move or up, not sideways"},
        {"key left right",
         "key needs one of left, right, up, down, space, enter, escape, p, back, backspace"},
        {"type", "type needs the text to type"},
        {"play x", "play takes nothing"},
        {"screenshot", "screenshot needs a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome outcome = RunScript(std::string("load Game\n") + c.line + "\ndump\n");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, std::string("script:2: ") + c.message + "\n");
        EXPECT_EQ(outcome.out, "") << "the lines after it do not run";
    }
    // This message depends on the screen that is open. The table's cases run on Game, so this one
    // needs a script of its own.
    const Outcome info = RunScript("load Info\ntap\n");
    EXPECT_EQ(info.err, "script:2: this screen has no touch area\n");
}

// The dump serves as a probe: it names the open screen, and it opens none itself, or the rows with
// an empty name would fail.
TEST(ScenarioRunner, TheStoresCommandsOpenNoScreenAndAnyOtherOpensTheHomeScreen) {
    struct Case {
        const char* line;
        const char* screen;
    };
    // An empty name means that no screen was open when the dump ran. Even "frames 0", which asks
    // for no frame at all, opens the Dashboard, while "load Stats" goes to the screen it names.
    const Case cases[] = {
        {"seed 3", ""},          {"pref-int a 1", ""},      {"pref-string a some text", ""},
        {"pref-delete a", ""},   {"shape 0 RY", ""},        {"clock 1797984000", ""},
        {"saves", ""},           {"frames 0", "Dashboard"}, {"key left", "Dashboard"},
        {"load Stats", "Stats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome outcome = RunScript(std::string(c.line) + "\ndump\n");
        // A script that failed leaves no JSON to read and the parser would throw, so the case ends
        // here and shows the script's own error.
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(nlohmann::json::parse(outcome.out)["screen"], c.screen);
    }
}

}  // namespace
