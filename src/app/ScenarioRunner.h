#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayChecker.h"
#include "app/ScriptLines.h"
#include "platform/Backend.h"
#include "platform/Log.h"

namespace app {

// Runs a script of commands against the real screens: store writes, screen loads, frames, pointer
// input through the event system, and JSON dumps of the state on standard output. See README.md
// for the commands.
class ScenarioRunner {
public:
    // With `check`, the game is checked after every frame (PlayChecker), and the first fault
    // fails the line that ran that frame.
    ScenarioRunner(platform::Backend& backend, std::ostream& out, std::ostream& err,
                   bool check = false);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs every line; 0 when all of them worked, 1 at the first that did not, or that could not
    // be read (reported on `err` as "script:LINE: message").
    int Run(ScriptLines& script);

private:
    using Words = std::vector<std::string>;
    // A command of a script: its words (the command's own first) and the line they were read
    // from, for the commands that take the rest of it as one text. Empty when it worked,
    // otherwise the message.
    using Handler = std::string (ScenarioRunner::*)(const Words& words, const std::string& line);
    struct Command {
        const char* word;
        Handler run;
        bool beforeScreen;  // it acts on the store or the output, so it loads no screen first
    };
    static const Command* Find(const std::string& word);

    std::string Execute(const Words& words, const std::string& line);
    // Reads the rows that follow a "board" line and writes the kept game they show.
    std::string ReadBoard(ScriptLines& script, int& number);
    void StartIfNeeded(const std::string& word);
    void Step();
    void Send(platform::PointerEvent::Type type, platform::Vec2 screen, int finger = 0);
    std::string ClickAt(platform::Object& object);
    std::string RunUntil(const std::string& what, int limit,
                         const std::function<bool(platform::World&)>& done);

    // The commands, one each (README.md says what they take).
    std::string Seed(const Words& words, const std::string& line);
    std::string PrefNumber(const Words& words, const std::string& line);
    std::string PrefString(const Words& words, const std::string& line);
    std::string PrefDelete(const Words& words, const std::string& line);
    std::string BoardWithWords(const Words& words, const std::string& line);
    std::string Shape(const Words& words, const std::string& line);
    std::string Record(const Words& words, const std::string& line);
    std::string Clock(const Words& words, const std::string& line);
    std::string Load(const Words& words, const std::string& line);
    std::string Frames(const Words& words, const std::string& line);
    std::string Until(const Words& words, const std::string& line);
    std::string Idle(const Words& words, const std::string& line);
    std::string Tap(const Words& words, const std::string& line);
    std::string Drag(const Words& words, const std::string& line);
    std::string Click(const Words& words, const std::string& line);
    std::string Press(const Words& words, const std::string& line);
    std::string Pointer(const Words& words, const std::string& line);
    std::string Key(const Words& words, const std::string& line);
    std::string Type(const Words& words, const std::string& line);
    std::string AppPause(const Words& words, const std::string& line);
    std::string AppRestart(const Words& words, const std::string& line);
    std::string Dump(const Words& words, const std::string& line);
    std::string Saves(const Words& words, const std::string& line);
    std::string Play(const Words& words, const std::string& line);
    std::string Screenshot(const Words& words, const std::string& line);

    platform::Backend& backend_;
    std::ostream& out_;
    std::ostream& err_;
    bool check_;
    PlayChecker checker_;
    std::string fault_;  // the first fault a check found
    bool started_ = false;
    int saves_ = 0;
    bool reportingSaves_ = false;
    decltype(platform::PreferenceStore::onSaved)
        previousOnSaved_;  // the store's own hook, still run
    std::vector<platform::LogLine> log_;
    platform::Log::Sink previousSink_;
};

}  // namespace app
