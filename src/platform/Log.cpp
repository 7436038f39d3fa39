#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {

void WriteToStderr(LogLevel level, const std::string& text) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    if (CurrentSink()) {
        CurrentSink()(level, text);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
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

int LogCapture::Count(const std::string& text) const {
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

}  // namespace platform
