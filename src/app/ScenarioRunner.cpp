#include "app/ScenarioRunner.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "app/AppRestart.h"
#include "app/KeyNames.h"
#include "app/RecordCommands.h"
#include "app/StateDump.h"
#include "conf/Config.h"
#include "game/Board.h"
#include "game/SavedGame.h"
#include "manager/GameManager.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace app {

using platform::PointerEvent;
using platform::Vec2;
using platform::World;

namespace {

constexpr int kDefaultLimit = 6000;
// No script needs more frames in one command; a larger count is a mistake that would run for
// hours.
constexpr int kMaxFrames = 100'000'000;
const std::string kFrameRange = "from 0 to " + std::to_string(kMaxFrames);
// How much of a script's text an error message repeats.
constexpr std::size_t kShownChars = 200;

// `text` as an error message shows it: its first kShownChars characters, control characters
// as '?'.
std::string Shown(const std::string& text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kShownChars) {
            return shown + "...";
        }
        shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : text[i]);
    }
    return shown;
}

template <class T>
bool Parse(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

#if !defined(__cpp_lib_to_chars)
// This standard library reads no floats with from_chars (the browser build's); strtof reads the
// same texts once the leading signs and spaces that from_chars refuses are refused too.
bool Parse(const std::string& text, float& value) {
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    char* rest = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &rest);
    return errno == 0 && rest == text.c_str() + text.size();
}
#endif

// Reads a frame count of a script: a whole number from `least` to kMaxFrames.
bool ParseFrames(const std::string& text, int least, int& value) {
    int parsed = 0;
    if (!Parse(text, parsed) || parsed < least || parsed > kMaxFrames) {
        return false;
    }
    value = parsed;
    return true;
}

manager::GameManager* Game(World& world) {
    return world.FindObjectOfType<manager::GameManager>();
}

bool IsIdle(World& world) {
    manager::GameManager* gm = Game(world);
    return gm && ((gm->State() == manager::GameManager::INTERACTING &&
                   gm->balls.currentShapeBalls.has_value()) ||
                  gm->State() == manager::GameManager::GAMEOVERING);
}

int wantedState = 0;
bool InWantedState(World& world) {
    manager::GameManager* gm = Game(world);
    return gm && game::CodeOf(gm->State()) == wantedState;
}

bool IsStoreCommand(const std::string& command) {
    return command.rfind("pref-", 0) == 0 || command == "dump" || command == "saves" ||
           command == "seed" || command == "board" || command == "shape" ||
           IsRecordCommand(command);
}

}  // namespace

ScenarioRunner::ScenarioRunner(platform::Backend& backend, std::ostream& out, std::ostream& err,
                               bool check)
    : backend_(backend), out_(out), err_(err), check_(check) {
    previousSink_ =
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& text) {
            log_.push_back({level, text});
        });
}

ScenarioRunner::~ScenarioRunner() {
    if (reportingSaves_) {
        backend_.world().prefs().onSaved = previousOnSaved_;
    }
    platform::Log::SetSink(previousSink_);
}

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
        const std::string content = line.substr(0, line.find('#'));
        std::istringstream stream(content);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        std::string error = words[0] == "board" && words.size() == 1 ? ReadBoard(script, number)
                                                                     : Execute(words, content);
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

std::string ScenarioRunner::ReadBoard(ScriptLines& script, int& number) {
    StartIfNeeded("board");
    std::vector<std::string> rows;
    std::string line;
    while (rows.size() < static_cast<std::size_t>(conf::Config::NUMBER_OF_ROWS)) {
        if (script.Next(line) != ScriptLines::Status::Line) {
            return "board needs " + std::to_string(conf::Config::NUMBER_OF_ROWS) +
                   " rows after it; the script has " + std::to_string(rows.size());
        }
        ++number;
        std::istringstream stream(line.substr(0, line.find('#')));
        std::string row;
        stream >> row;
        if (!game::Board::FromRows({row})) {
            return "a board row is " + std::to_string(conf::Config::NUMBER_OF_COLUMNS) +
                   " cells of R, Y, P, B, G, K or '.': " + Shown(line);
        }
        rows.push_back(row);
    }
    checker_.Forget();
    platform::PreferenceStore& prefs = backend_.world().prefs();
    manager::GameManager::WriteRecord(
        prefs, game::EntriesOf(game::SavedBoard(*game::Board::FromRows(rows))));
    // A board made by hand is no game that a seed and moves play again: the kept game's log
    // goes, and the game played on from here leaves no record.
    manager::GameRecorder::Forget(prefs);
    return "";
}

void ScenarioRunner::Step() {
    backend_.Step();
    if (check_ && fault_.empty()) {
        fault_ = checker_.Check(backend_.world());
    }
}

void ScenarioRunner::StartIfNeeded(const std::string& command) {
    if (started_ || IsStoreCommand(command)) {
        return;
    }
    started_ = true;
    if (command != "load") {
        backend_.world().LoadScreen("Dashboard");
        Step();
    }
}

void ScenarioRunner::Send(PointerEvent::Type type, Vec2 screen, int finger) {
    backend_.world().events().Queue({type, finger, screen});
    Step();
}

std::string ScenarioRunner::ClickAt(platform::Object& object) {
    const Vec2 at = backend_.world().CanvasToScreen(object.WorldPosition());
    Send(PointerEvent::Type::Down, at);
    Send(PointerEvent::Type::Up, at);
    return "";
}

std::string ScenarioRunner::RunUntil(const std::string& what, int limit, bool (*done)(World&)) {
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

std::string ScenarioRunner::Execute(const std::vector<std::string>& words,
                                    const std::string& line) {
    const std::string& command = words[0];
    World& world = backend_.world();
    platform::PreferenceStore& prefs = world.prefs();
    const std::size_t count = words.size();
    StartIfNeeded(command);

    if (command.rfind("pref-", 0) == 0) {
        // A store written from outside the game is not the game's doing.
        checker_.Forget();
    }
    if (std::optional<std::string> result = RunRecordCommand(world, words)) {
        return *result;
    }
    if (command == "seed") {
        std::uint32_t seed = 0;
        if (count != 2 || !Parse(words[1], seed)) {
            return "seed needs a whole number from 0 to 4294967295";
        }
        world.random().Seed(seed);
        return "";
    }
    if (command == "pref-int" || command == "pref-float") {
        if (count != 3) {
            return command + " needs a key and a value";
        }
        if (command == "pref-int") {
            int value = 0;
            if (!Parse(words[2], value)) {
                return "not a whole number: " + Shown(words[2]);
            }
            prefs.SetInt(words[1], value);
        } else {
            float value = 0;
            if (!Parse(words[2], value)) {
                return "not a number: " + Shown(words[2]);
            }
            prefs.SetFloat(words[1], value);
        }
        return "";
    }
    if (command == "pref-string") {
        if (count < 2) {
            return "pref-string needs a key";
        }
        // The value is the rest of the line, spaces included.
        const std::size_t keyAt = line.find(words[1], line.find(command) + command.size());
        std::string value = line.substr(keyAt + words[1].size());
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        prefs.SetString(words[1], value);
        return "";
    }
    if (command == "board") {
        return "board takes no words: its rows follow on the next lines";
    }
    if (command == "shape") {
        const auto kind = count == 3 && words[1].size() == 1 && std::isdigit(words[1][0])
                              ? game::ShapeKindOf(words[1][0] - '0')
                              : std::nullopt;
        std::vector<game::Colour> colours;
        for (char letter : count == 3 ? words[2] : std::string()) {
            const std::optional<game::Colour> colour = game::ColourOfLetter(letter);
            if (colour && game::IsOrdinary(*colour)) {
                colours.push_back(*colour);
            }
        }
        if (!kind || colours.size() != words[2].size() ||
            static_cast<int>(colours.size()) != game::FootprintOf(*kind).count) {
            return "shape needs a kind from 0 to 4 and a colour letter (R, Y, P, B, G) for "
                   "each of its balls";
        }
        manager::GameManager::WriteRecord(prefs,
                                          game::EntriesOf(game::SpawnedShape(*kind, colours)));
        manager::GameRecorder::Forget(prefs);
        return "";
    }
    if (command == "pref-delete") {
        if (count != 2) {
            return "pref-delete needs a key";
        }
        prefs.DeleteKey(words[1]);
        return "";
    }
    if (command == "load") {
        if (count != 2) {
            return "load needs a screen name";
        }
        world.LoadScreen(words[1]);
        Step();
        return world.screenName() == words[1] ? "" : "no screen named " + Shown(words[1]);
    }
    if (command == "frames") {
        int frames = 0;
        if (count != 2 || !ParseFrames(words[1], 0, frames)) {
            return "frames needs a number of frames " + kFrameRange;
        }
        for (int i = 0; i < frames; ++i) {
            Step();
        }
        return "";
    }
    if (command == "until") {
        int limit = kDefaultLimit;
        if (count < 2 || count > 3 || (count == 3 && !ParseFrames(words[2], 0, limit))) {
            return "until needs a state and at most a frame limit " + kFrameRange;
        }
        wantedState = StateCode(words[1]);
        if (wantedState < 0) {
            return "no state named " + Shown(words[1]);
        }
        return RunUntil("state " + words[1], limit, InWantedState);
    }
    if (command == "idle") {
        int limit = kDefaultLimit;
        if (count > 2 || (count == 2 && !ParseFrames(words[1], 0, limit))) {
            return "idle takes at most a frame limit " + kFrameRange;
        }
        return RunUntil("a waiting shape or the game's end", limit, IsIdle);
    }
    if (command == "tap" || command == "drag") {
        platform::Object* panel = world.FindWithTag("Panel");
        if (!panel) {
            return "this screen has no touch area";
        }
        const Vec2 centre = world.CanvasToScreen(panel->WorldPosition());
        if (command == "tap") {
            Send(PointerEvent::Type::Down, centre);
            Send(PointerEvent::Type::Up, centre);
            return "";
        }
        float from = 0;
        float to = 0;
        int steps = 10;
        if (count < 3 || count > 4 || !Parse(words[1], from) || !Parse(words[2], to) ||
            (count == 4 && !ParseFrames(words[3], 1, steps))) {
            return "drag needs FROM and TO as fractions of the screen width, and optional STEPS "
                   "from 1 to " +
                   std::to_string(kMaxFrames);
        }
        const float width = static_cast<float>(world.device().ScreenWidth());
        Send(PointerEvent::Type::Down, {from * width, centre.y});
        for (int i = 1; i <= steps; ++i) {
            Send(PointerEvent::Type::Move,
                 {(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * width,
                  centre.y});
        }
        Send(PointerEvent::Type::Up, {to * width, centre.y});
        return "";
    }
    if (command == "click") {
        if (count != 2) {
            return "click needs a widget name";
        }
        platform::Object* widget = world.FindByName(words[1]);
        return widget ? ClickAt(*widget) : "no widget named " + Shown(words[1]);
    }
    if (command == "press") {
        if (count != 2) {
            return "press needs an action";
        }
        // The first visible button with that action that the pointer can reach, or else the
        // first visible one (the press then lands on whatever covers it).
        platform::Object* target = nullptr;
        platform::Object* covered = nullptr;
        world.ForEachObject([&](platform::Object& object) {
            const auto* button = object.GetComponent<platform::Button>();
            const auto* image = object.GetComponent<platform::Image>();
            if (target || !button || button->action != words[1] || !image || !image->enabled ||
                !object.activeInHierarchy()) {
                return;
            }
            platform::Object* hit = platform::EventSystem::Raycast(world, object.WorldPosition());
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
    if (command == "pointer") {
        const std::pair<const char*, PointerEvent::Type> types[] = {
            {"down", PointerEvent::Type::Down},
            {"move", PointerEvent::Type::Move},
            {"up", PointerEvent::Type::Up}};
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
    if (command == "key") {
        for (const auto& [name, key] : kKeyNames) {
            if (count == 2 && words[1] == name) {
                world.PressKey(key);
                Step();
                return "";
            }
        }
        return "key needs one of left, right, up, down, space, enter, escape, p, back, "
               "backspace";
    }
    if (command == "type") {
        // Text typed on the keyboard: the rest of the line, spaces inside it included.
        if (count < 2) {
            return "type needs the text to type";
        }
        std::string text = line.substr(line.find(words[1], line.find(command) + command.size()));
        text.erase(text.find_last_not_of(" \t\r") + 1);
        world.TypeText(text);
        Step();
        return "";
    }
    if (command == "app-pause" || command == "app-resume") {
        world.PauseApplication(command == "app-pause");
        return "";
    }
    if (command == "app-restart") {
        RestartApplication(world);
        return "";
    }
    if (command == "dump") {
        out_ << JsonLine(StateDump(world, log_)) << "\n";
        out_.flush();
        log_.clear();
        return "";
    }
    if (command == "saves") {
        // Each line is flushed at once: a test that kills the process knows what was on the disk.
        if (!reportingSaves_) {
            reportingSaves_ = true;
            previousOnSaved_ = prefs.onSaved;
        }
        // What the file holds after the save, as the store read it back.
        prefs.onSaved = [this, &world](const platform::PreferenceStore::Values& held) {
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
    if (command == "play") {
        if (count != 1) {
            return "play takes nothing";
        }
        backend_.Play();
        return "";
    }
    if (command == "screenshot") {
        if (count != 2) {
            return "screenshot needs a file name";
        }
        return backend_.Screenshot(words[1]) ? ""
                                             : "could not write the screenshot " + Shown(words[1]);
    }
    return "unknown command " + Shown(command);
}

}  // namespace app
