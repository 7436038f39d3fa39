/*
 * Runs a script against the game world, line by line: a line is split into words, looked up in a
 * table of commands and handed to the method found there. An empty answer means success; any other
 * text stops the run and is printed with the line's number. Commands that wait, point or type
 * advance the world through Step, which also lets the checker look at the frame. Setup commands,
 * such as those for the store, seed and clock, run without a screen; the first other command
 * brings up the Dashboard, unless it is load.
 */
#include "app/ScenarioRunner.h"

#include <optional>
#include <sstream>

#include "app/AppRestart.h"
#include "app/KeyNames.h"
#include "app/RecordCommands.h"
#include "app/ScriptWords.h"
#include "app/StateDump.h"
#include "app/StoreCommands.h"
#include "conf/Config.h"
#include "game/Board.h"
#include "manager/GameManager.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace app {

using platform::PointerEvent;
using platform::Vec2;
using platform::World;

namespace {

// The frames `until` and `idle` wait when the script names no limit.
constexpr int kDefaultLimit = 6000;
// No script needs more frames in one command; a larger count is a mistake that would run for
// hours.
constexpr int kMaxFrames = 100'000'000;
// Shared by the messages of frames, until and idle, which accept 0. Drag needs at least 1 and
// words its own range.
const std::string kFrameRange = "from 0 to " + std::to_string(kMaxFrames);

// Reads a frame count of a script: a whole number from `least` to kMaxFrames.
bool ParseFrames(const std::string& text, int least, int& value) {
    // Parsed into a local first: `value` changes only on success, so a caller's default outlives a
    // refused text.
    int parsed = 0;
    if (!Parse(text, parsed) || parsed < least || parsed > kMaxFrames) {
        return false;
    }
    value = parsed;
    return true;
}

// A command that writes the store, known or not: it loads no screen.
bool IsPrefCommand(const std::string& word) {
    // Matches at the start of the word only. An unknown word such as "pref-x" counts too, so it is
    // refused without a screen being loaded.
    return word.rfind("pref-", 0) == 0;
}

manager::GameManager* Game(World& world) {
    return world.FindObjectOfType<manager::GameManager>();
}

// The middle of the touch area on the screen; none on a screen without one.
std::optional<Vec2> TouchAreaCentre(World& world) {
    // The panel's position is in canvas units, while pointer events carry screen positions, hence
    // the conversion.
    platform::Object* panel = world.FindWithTag("Panel");
    return panel ? std::optional(world.CanvasToScreen(panel->WorldPosition())) : std::nullopt;
}
const std::string kNoTouchArea = "this screen has no touch area";

// INTERACTING alone is not enough, as the shape may not be there yet. The game's end counts as
// idle too, or a wait begun in the last turn would run to its limit.
bool IsIdle(World& world) {
    manager::GameManager* gm = Game(world);
    return gm && ((gm->State() == manager::GameManager::INTERACTING &&
                   gm->balls.currentShapeBalls.has_value()) ||
                  gm->State() == manager::GameManager::GAMEOVERING);
}

}  // namespace

// From here on log lines are collected in `log_` for the next dump instead of going to the earlier
// sink, which is kept to be put back.
ScenarioRunner::ScenarioRunner(platform::Backend& backend, std::ostream& out, std::ostream& err,
                               bool check)
    : backend_(backend), out_(out), err_(err), check_(check) {
    previousSink_ =
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& text) {
            log_.push_back({level, text});
        });
}

// Both callbacks hold `this`, so they must be gone before the runner is. The save callback is put
// back only if `saves` replaced it; otherwise `previousOnSaved_` was never filled and would wipe
// the store's own.
ScenarioRunner::~ScenarioRunner() {
    if (reportingSaves_) {
        backend_.world().prefs().onSaved = previousOnSaved_;
    }
    platform::Log::SetSink(previousSink_);
}

// Returns 0 at the end of the script or after play, and 1 at the first error. `number` counts
// lines from 1; ReadBoard moves it on by the rows it takes, so later messages still name the right
// line.
int ScenarioRunner::Run(ScriptLines& script) {
    std::string line;
    for (int number = 1;; ++number) {
        switch (script.Next(line)) {
            case ScriptLines::Status::End:
                return 0;
            case ScriptLines::Status::TooLong:
                err_ << "script:" << number << ": the line is longer than "
                     << ScriptLines::kMaxLineBytes << " bytes: " << Shown(line) << "\n";
                return 1;
            case ScriptLines::Status::ReadError:
                err_ << "script:" << number << ": the script could not be read: " << script.error()
                     << "\n";
                return 1;
            case ScriptLines::Status::Line:
                break;
        }
        // Cuts a comment off before splitting, so "tap # twice" runs as "tap", and no argument can
        // hold a '#'.
        const std::string content = line.substr(0, line.find('#'));
        std::istringstream stream(content);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        // Blank and comment lines end here, before anything could load a screen.
        if (words.empty()) {
            continue;
        }
        // A bare board takes the lines after it, so it needs the script itself, which Execute does
        // not pass on. "board x" goes to Execute and is refused there.
        std::string error = words[0] == "board" && words.size() == 1 ? ReadBoard(script, number)
                                                                     : Execute(words, content);
        // The command's own error comes first; a fault the checker found during its frames is
        // reported when the command itself succeeded.
        if (error.empty() && !fault_.empty()) {
            error = "check failed after frame " + std::to_string(backend_.world().frameCount()) +
                    ": " + fault_;
        }
        if (!error.empty()) {
            err_ << "script:" << number << ": " << error << "\n";
            return 1;
        }
        if (words[0] == "play") {
            return 0;  // the player has quit: the lines after it are not for them
        }
    }
}

// Reads the rows that follow a bare board. Nothing is written until all of them have been read and
// accepted, so a bad row leaves the stored board alone.
std::string ScenarioRunner::ReadBoard(ScriptLines& script, int& number) {
    StartIfNeeded("board");
    std::vector<std::string> rows;
    std::string line;
    while (rows.size() < static_cast<std::size_t>(conf::Config::NUMBER_OF_ROWS)) {
        // The script's end, an overlong line and a read error all count as a missing row. `number`
        // then still names the last line that was read.
        if (script.Next(line) != ScriptLines::Status::Line) {
            return "board needs " + std::to_string(conf::Config::NUMBER_OF_ROWS) +
                   " rows after it; the script has " + std::to_string(rows.size());
        }
        ++number;
        std::istringstream stream(line.substr(0, line.find('#')));
        std::string row;
        stream >> row;
        // Checked one row at a time, so the error carries the number of the line that is wrong.
        if (!game::Board::FromRows({row})) {
            return "a board row is " + std::to_string(conf::Config::NUMBER_OF_COLUMNS) +
                   " cells of R, Y, P, B, G, K or '.': " + Shown(line);
        }
        rows.push_back(row);
    }
    // The board comes from the script, so the checker must not compare it with what the last game
    // left behind.
    checker_.Forget();
    WriteBoard(backend_.world().prefs(), *game::Board::FromRows(rows));
    return "";
}

// The first fault is kept and the checker is not asked again: what follows a broken rule would
// only hide the cause.
void ScenarioRunner::Step() {
    backend_.Step();
    if (check_ && fault_.empty()) {
        fault_ = checker_.Check(backend_.world());
    }
}

// Loads the Dashboard once, before the first command that needs a screen. An unknown word counts
// as needing one, since Find has no entry to say otherwise.
void ScenarioRunner::StartIfNeeded(const std::string& word) {
    const Command* command = Find(word);
    if (started_ || IsPrefCommand(word) || (command && command->beforeScreen)) {
        return;
    }
    // Set for load as well, so that a later command does not put the Dashboard over the screen the
    // script chose.
    started_ = true;
    if (word != "load") {
        backend_.world().LoadScreen("Dashboard");
        Step();
    }
}

// One event, one frame: a press and its release sent in turn fall into different frames.
void ScenarioRunner::Send(PointerEvent::Type type, Vec2 screen, int finger) {
    backend_.world().events().Queue({type, finger, screen});
    Step();
}

// The position is taken once, before the press. The release goes to the same point even if the
// press moves the widget, and the object is not touched again after a frame that might have
// removed it.
std::string ScenarioRunner::ClickAt(platform::Object& object) {
    const Vec2 at = backend_.world().CanvasToScreen(object.WorldPosition());
    Send(PointerEvent::Type::Down, at);
    Send(PointerEvent::Type::Up, at);
    return "";
}

// Asks before each step and once more after the last, so a state already reached costs no frame
// and a limit of 0 just tests. With a limit of 3 there are up to four tests around three frames.
std::string ScenarioRunner::RunUntil(const std::string& what, int limit,
                                     const std::function<bool(World&)>& done) {
    World& world = backend_.world();
    if (!Game(world)) {
        return "the game screen is not loaded";
    }
    for (int frame = 0; frame < limit; ++frame) {
        if (done(world)) {
            return "";
        }
        Step();
    }
    return done(world) ? "" : what + " not reached in " + std::to_string(limit) + " frames";
}

// Gives the entry for a word, or null for an unknown one. The table is static, so the pointer
// stays good after the return.
const ScenarioRunner::Command* ScenarioRunner::Find(const std::string& word) {
    // The last column says whether a command runs without a screen. A word left out here is
    // unknown to Execute; pref-int and pref-float share a method, as do app-pause and app-resume,
    // so the words are passed on with the command itself in front.
    static constexpr Command kCommands[] = {
        {"seed", &ScenarioRunner::Seed, true},
        {"pref-int", &ScenarioRunner::PrefNumber, true},
        {"pref-float", &ScenarioRunner::PrefNumber, true},
        {"pref-string", &ScenarioRunner::PrefString, true},
        {"pref-delete", &ScenarioRunner::PrefDelete, true},
        {"board", &ScenarioRunner::BoardWithWords, true},
        {"shape", &ScenarioRunner::Shape, true},
        {"record", &ScenarioRunner::Record, true},
        {"clock", &ScenarioRunner::Clock, true},
        {"dump", &ScenarioRunner::Dump, true},
        {"saves", &ScenarioRunner::Saves, true},
        {"load", &ScenarioRunner::Load, false},
        {"frames", &ScenarioRunner::Frames, false},
        {"until", &ScenarioRunner::Until, false},
        {"idle", &ScenarioRunner::Idle, false},
        {"tap", &ScenarioRunner::Tap, false},
        {"drag", &ScenarioRunner::Drag, false},
        {"click", &ScenarioRunner::Click, false},
        {"press", &ScenarioRunner::Press, false},
        {"pointer", &ScenarioRunner::Pointer, false},
        {"key", &ScenarioRunner::Key, false},
        {"type", &ScenarioRunner::Type, false},
        {"app-pause", &ScenarioRunner::AppPause, false},
        {"app-resume", &ScenarioRunner::AppPause, false},
        {"app-restart", &ScenarioRunner::AppRestart, false},
        {"play", &ScenarioRunner::Play, false},
        {"screenshot", &ScenarioRunner::Screenshot, false},
    };
    for (const Command& command : kCommands) {
        if (word == command.word) {
            return &command;
        }
    }
    return nullptr;
}

std::string ScenarioRunner::Execute(const Words& words, const std::string& line) {
    const std::string& word = words[0];
    StartIfNeeded(word);
    if (IsPrefCommand(word)) {
        // A store written from outside the game is not the game's doing.
        checker_.Forget();
    }
    const Command* command = Find(word);
    // The line goes along with the words because splitting loses the spaces inside a text, which
    // `type` needs.
    return command ? (this->*command->run)(words, line) : "unknown command " + Shown(word);
}

// Needs no screen, so a seed on the script's first line is set before any screen loads.
std::string ScenarioRunner::Seed(const Words& words, const std::string&) {
    std::uint32_t seed = 0;
    if (words.size() != 2 || !Parse(words[1], seed)) {
        return "seed needs a whole number from 0 to 4294967295";
    }
    backend_.world().random().Seed(seed);
    return "";
}

std::string ScenarioRunner::PrefNumber(const Words& words, const std::string&) {
    return SetPrefNumber(backend_.world().prefs(), words);
}

std::string ScenarioRunner::PrefString(const Words& words, const std::string& line) {
    return SetPrefString(backend_.world().prefs(), words, line);
}

std::string ScenarioRunner::PrefDelete(const Words& words, const std::string&) {
    return DeletePref(backend_.world().prefs(), words);
}

std::string ScenarioRunner::Shape(const Words& words, const std::string&) {
    return WriteShape(backend_.world().prefs(), words);
}

// Run sends a bare board to ReadBoard, so this is reached only with extra words. The entry also
// tells StartIfNeeded that board needs no screen.
std::string ScenarioRunner::BoardWithWords(const Words&, const std::string&) {
    return "board takes no words: its rows follow on the next lines";
}

std::string ScenarioRunner::Record(const Words& words, const std::string&) {
    return AddRecord(backend_.world(), words);
}

std::string ScenarioRunner::Clock(const Words& words, const std::string&) {
    return HoldClock(backend_.world(), words);
}

std::string ScenarioRunner::Load(const Words& words, const std::string&) {
    if (words.size() != 2) {
        return "load needs a screen name";
    }
    World& world = backend_.world();
    world.LoadScreen(words[1]);
    // The frame runs before the name is compared; a world that then shows another screen did not
    // know the one asked for.
    Step();
    return world.screenName() == words[1] ? "" : "no screen named " + Shown(words[1]);
}

std::string ScenarioRunner::Frames(const Words& words, const std::string&) {
    int frames = 0;
    if (words.size() != 2 || !ParseFrames(words[1], 0, frames)) {
        return "frames needs a number of frames " + kFrameRange;
    }
    for (int i = 0; i < frames; ++i) {
        Step();
    }
    return "";
}

std::string ScenarioRunner::Until(const Words& words, const std::string&) {
    const std::size_t count = words.size();
    int limit = kDefaultLimit;
    if (count < 2 || count > 3 || (count == 3 && !ParseFrames(words[2], 0, limit))) {
        return "until needs a state and at most a frame limit " + kFrameRange;
    }
    // A negative code stands for an unknown name, so a misspelt state fails at once instead of
    // waiting out the limit.
    const int wanted = StateCode(words[1]);
    if (wanted < 0) {
        return "no state named " + Shown(words[1]);
    }
    // The game is looked up anew for each test, since a step may have taken it off the screen;
    // without one the state counts as not reached.
    return RunUntil("state " + words[1], limit, [wanted](World& world) {
        manager::GameManager* gm = Game(world);
        return gm && game::CodeOf(gm->State()) == wanted;
    });
}

std::string ScenarioRunner::Idle(const Words& words, const std::string&) {
    int limit = kDefaultLimit;
    if (words.size() > 2 || (words.size() == 2 && !ParseFrames(words[1], 0, limit))) {
        return "idle takes at most a frame limit " + kFrameRange;
    }
    return RunUntil("a waiting shape or the game's end", limit, IsIdle);
}

std::string ScenarioRunner::Tap(const Words&, const std::string&) {
    const std::optional<Vec2> centre = TouchAreaCentre(backend_.world());
    if (!centre) {
        return kNoTouchArea;
    }
    Send(PointerEvent::Type::Down, *centre);
    Send(PointerEvent::Type::Up, *centre);
    return "";
}

// Sends a press, `steps` moves and a release, one frame apiece: the default of 10 steps takes 12
// frames.
std::string ScenarioRunner::Drag(const Words& words, const std::string&) {
    World& world = backend_.world();
    const std::optional<Vec2> centre = TouchAreaCentre(world);
    if (!centre) {
        return kNoTouchArea;
    }
    const std::size_t count = words.size();
    float from = 0;
    float to = 0;
    int steps = 10;
    // At least one step is required because the path below divides by the count.
    if (count < 3 || count > 4 || !Parse(words[1], from) || !Parse(words[2], to) ||
        (count == 4 && !ParseFrames(words[3], 1, steps))) {
        return "drag needs FROM and TO as fractions of the screen width, and optional STEPS "
               "from 1 to " +
               std::to_string(kMaxFrames);
    }
    // Along the middle of the touch area, from one point of the width to the other.
    const float y = centre->y;
    const float width = static_cast<float>(world.device().ScreenWidth());
    Send(PointerEvent::Type::Down, {from * width, y});
    // Starts at 1, as the press already stands at FROM, and ends at TO, where the release follows.
    // From 0.2 to 0.8 in 10 steps on a screen 1000 pixels wide, the fifth move is at about 500.
    for (int i = 1; i <= steps; ++i) {
        Send(PointerEvent::Type::Move,
             {(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * width, y});
    }
    Send(PointerEvent::Type::Up, {to * width, y});
    return "";
}

// Takes the widget's position only, without asking whether it is visible or covered; press is the
// command that looks.
std::string ScenarioRunner::Click(const Words& words, const std::string&) {
    if (words.size() != 2) {
        return "click needs a widget name";
    }
    platform::Object* widget = backend_.world().FindByName(words[1]);
    return widget ? ClickAt(*widget) : "no widget named " + Shown(words[1]);
}

std::string ScenarioRunner::Press(const Words& words, const std::string&) {
    if (words.size() != 2) {
        return "press needs an action";
    }
    World& world = backend_.world();
    // The first visible button with that action that the pointer can reach, or else the first
    // visible one (the press then lands on whatever covers it).
    platform::Object* target = nullptr;
    platform::Object* covered = nullptr;
    world.ForEachObject([&](platform::Object& object) {
        const auto* button = object.GetComponent<platform::Button>();
        const auto* image = object.GetComponent<platform::Image>();
        // The walk goes on over the remaining objects after a find, so `target` is tested first to
        // keep the earliest match.
        if (target || !button || button->action != words[1] || !image || !image->enabled ||
            !object.activeInHierarchy()) {
            return;
        }
        platform::Object* hit = platform::EventSystem::Raycast(world, object.WorldPosition());
        // The ray may hit something inside the button, such as its label, so the parents are
        // climbed until the button itself or the top is reached.
        while (hit && hit != &object) {
            hit = hit->parent();
        }
        if (hit) {
            target = &object;
        } else if (!covered) {
            covered = &object;
        }
    });
    target = target ? target : covered;
    return target ? ClickAt(*target) : "no visible button sends " + Shown(words[1]);
}

// Sends a single event, so a script can hold a finger down over several lines or mix fingers.
// Without a fifth word it is finger 0.
std::string ScenarioRunner::Pointer(const Words& words, const std::string&) {
    const std::pair<const char*, PointerEvent::Type> types[] = {{"down", PointerEvent::Type::Down},
                                                                {"move", PointerEvent::Type::Move},
                                                                {"up", PointerEvent::Type::Up}};
    const std::size_t count = words.size();
    Vec2 at;
    int finger = 0;
    if ((count != 4 && count != 5) || !Parse(words[2], at.x) || !Parse(words[3], at.y) ||
        (count == 5 && (!Parse(words[4], finger) || finger < 0 || finger > 9))) {
        return "pointer needs down, move or up, a position in pixels and optionally a "
               "finger from 0 to 9";
    }
    for (const auto& [name, type] : types) {
        if (words[1] == name) {
            Send(type, at, finger);
            return "";
        }
    }
    return "pointer needs down, move or up, not " + Shown(words[1]);
}

std::string ScenarioRunner::Key(const Words& words, const std::string&) {
    for (const auto& [name, key] : kKeyNames) {
        // The word count is tested here, so a missing or extra word ends in the same message as an
        // unknown key.
        if (words.size() == 2 && words[1] == name) {
            backend_.world().PressKey(key);
            Step();
            return "";
        }
    }
    return "key needs one of left, right, up, down, space, enter, escape, p, back, "
           "backspace";
}

std::string ScenarioRunner::Type(const Words& words, const std::string& line) {
    // Text typed on the keyboard: the rest of the line, spaces inside it included.
    if (words.size() < 2) {
        return "type needs the text to type";
    }
    // The search starts behind the command word, which may contain the text: in "type e" it finds
    // the e at index 5, not the one at index 3 inside "type".
    std::string text = line.substr(line.find(words[1], line.find(words[0]) + words[0].size()));
    // Drops the blanks left before a cut-off comment and the carriage return of a Windows line
    // end: "type ab cd  # name" types "ab cd". The text has at least one word, so a last character
    // is always found.
    text.erase(text.find_last_not_of(" \t\r") + 1);
    backend_.world().TypeText(text);
    Step();
    return "";
}

// Serves both words: app-pause passes true and app-resume false. No frame is stepped here.
std::string ScenarioRunner::AppPause(const Words& words, const std::string&) {
    backend_.world().PauseApplication(words[0] == "app-pause");
    return "";
}

std::string ScenarioRunner::AppRestart(const Words&, const std::string&) {
    RestartApplication(backend_.world());
    return "";
}

// Works before any screen exists. Clearing the log afterwards means a dump holds just the lines
// logged since the one before.
std::string ScenarioRunner::Dump(const Words&, const std::string&) {
    out_ << JsonLine(StateDump(backend_.world(), log_)) << "\n";
    out_.flush();
    log_.clear();
    return "";
}

std::string ScenarioRunner::Saves(const Words&, const std::string&) {
    World& world = backend_.world();
    platform::PreferenceStore& prefs = world.prefs();
    // Each line is flushed at once: a test that kills the process knows what was on the disk.
    if (!reportingSaves_) {
        // Done only the first time: a second `saves` would otherwise keep this runner's own
        // callback as the previous one, and it would call itself without end.
        reportingSaves_ = true;
        previousOnSaved_ = prefs.onSaved;
    }
    // What the file holds after the save, as the store read it back.
    prefs.onSaved = [this, &world](const platform::PreferenceStore::Values& held) {
        // The callback that was there before still gets the save, ahead of the line printed here.
        if (previousOnSaved_) {
            previousOnSaved_(held);
        }
        const nlohmann::json line = {
            {"saved", ++saves_}, {"frame", world.frameCount()}, {"prefs", PrefsJson(held)}};
        out_ << JsonLine(line) << "\n";
        out_.flush();
    };
    return "";
}

std::string ScenarioRunner::Play(const Words& words, const std::string&) {
    if (words.size() != 1) {
        return "play takes nothing";
    }
    backend_.Play();
    return "";
}

// The name is a single word of the script, so it cannot contain spaces.
std::string ScenarioRunner::Screenshot(const Words& words, const std::string&) {
    if (words.size() != 2) {
        return "screenshot needs a file name";
    }
    return backend_.Screenshot(words[1]) ? "" : "could not write the screenshot " + Shown(words[1]);
}

}  // namespace app
