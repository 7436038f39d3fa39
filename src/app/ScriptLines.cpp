/*
 * Cuts a file descriptor's bytes into lines without ever holding a whole script. Next looks for a
 * line end in buffer_ from at_ on, and reads another chunk only when no complete line is waiting.
 */
#include "app/ScriptLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::unique_ptr<ScriptLines> ScriptLines::Open(const std::string& path, std::string& error) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : "the script " + path;
    // Blocking on purpose: a script may come through a pipe that is still being written.
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    // Made before the directory test, so that the early return below closes the descriptor through
    // the destructor. Opening a directory for reading succeeds, hence the test.
    auto lines = std::make_unique<ScriptLines>(fd, !standardInput);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = name + " is a directory, not a script";
        return nullptr;
    }
    return lines;
}

ScriptLines::~ScriptLines() {
    if (owned_) {
        ::close(fd_);
    }
}

ScriptLines::Status ScriptLines::Next(std::string& line) {
    for (;;) {
        const std::size_t end = buffer_.find('\n', at_);
        if (end != std::string::npos && end - at_ <= kMaxLineBytes) {
            line.assign(buffer_, at_, end - at_);
            at_ = end + 1;
            return Status::Line;
        }
        // Also catches an overlong line whose end is already in the buffer.
        if (buffer_.size() - at_ > kMaxLineBytes) {
            line.assign(buffer_, at_, kMaxLineBytes);
            return Status::TooLong;
        }
        if (ended_) {
            if (at_ == buffer_.size()) {
                return Status::End;
            }
            // The last line may lack a line end; the next call then gives End.
            line.assign(buffer_, at_);
            at_ = buffer_.size();
            return Status::Line;
        }
        // Dropping the used part first keeps the buffer to at most 65536 + 16384 bytes.
        buffer_.erase(0, at_);
        at_ = 0;
        char chunk[16384];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error_ = std::strerror(errno);
            return Status::ReadError;
        }
        ended_ = got == 0;
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace app
