#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace app {

// The lines of a script, read from a file or standard input. A script is text made by hand or by
// a test: a line longer than kMaxLineBytes (a device such as /dev/zero, a file that is not a
// script) or a failing read ends it with an error, instead of taking memory without end.
class ScriptLines {
public:
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    enum class Status { Line, End, TooLong, ReadError };

    // Opens the script `path` ("-": standard input). None, with `error` set, when it cannot be
    // opened or is a directory.
    static std::unique_ptr<ScriptLines> Open(const std::string& path, std::string& error);
    // Reads from `fd`, which it closes at the end when `owned`.
    ScriptLines(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~ScriptLines();
    ScriptLines(const ScriptLines&) = delete;
    ScriptLines& operator=(const ScriptLines&) = delete;

    // The next line, without its line end, in `line`. With TooLong, `line` holds the line's
    // first kMaxLineBytes bytes; with ReadError, error() says what failed.
    Status Next(std::string& line);
    const std::string& error() const { return error_; }

private:
    int fd_;
    bool owned_;
    std::string buffer_;
    std::size_t at_ = 0;  // the start of the unread part of buffer_
    bool ended_ = false;
    std::string error_;
};

}  // namespace app
