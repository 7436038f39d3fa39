/*
 * Sends each log line to a single replaceable sink, at first one that writes to stderr. The
 * terminal level filters only inside that sink, so a capture or another sink receives every level.
 * LogCapture swaps itself in as the sink and puts the former one back when it ends.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {

LogLevel& TerminalLevelSetting() {
    static LogLevel level = LogLevel::Warning;
    return level;
}

void WriteToStderr(LogLevel level, const std::string& text) {
    if (!Log::ShownOnTerminal(level)) {
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumeration.
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    // An empty sink is allowed and drops the line.
    if (CurrentSink()) {
        CurrentSink()(level, text);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogLevel Log::TerminalLevel() {
    return TerminalLevelSetting();
}

void Log::SetTerminalLevel(LogLevel level) {
    TerminalLevelSetting() = level;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order of their
    // creation.
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<LogLine> LogCapture::Take() {
    std::vector<LogLine> taken;
    taken.swap(lines_);
    return taken;
}

// Counts lines whose whole text is equal, not those that merely contain it.
int LogCapture::Count(const std::string& text) const {
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

}  // namespace platform
