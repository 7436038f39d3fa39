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
    // Runs one command; an empty result means it worked, otherwise the message.
    std::string Execute(const std::vector<std::string>& words, const std::string& line);
    // Reads the rows that follow a "board" line and writes the kept game they show.
    std::string ReadBoard(ScriptLines& script, int& number);
    void StartIfNeeded(const std::string& command);
    void Step();
    void Send(platform::PointerEvent::Type type, platform::Vec2 screen, int finger = 0);
    std::string ClickAt(platform::Object& object);
    std::string RunUntil(const std::string& what, int limit, bool (*done)(platform::World&));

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
