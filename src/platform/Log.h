#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Debug lines are the game's notifications and values, for the one who works on it; info lines
// say how the game runs. A player's terminal shows warnings and errors only.
enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log. Lines go to one sink, set by the backend (stderr by default); tests and the
// scenario runner capture them, every level. The terminal sinks leave out the lines below
// `TerminalLevel()`.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // Replaces the sink and returns the previous one.
    static Sink SetSink(Sink sink);

    // The lowest level a terminal shows: warnings unless `--verbose` asked for everything.
    static LogLevel TerminalLevel();
    static void SetTerminalLevel(LogLevel level);
    static bool ShownOnTerminal(LogLevel level) { return level >= TerminalLevel(); }
};

// Collects every line written while it lives, and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<LogLine> Take();
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace platform
