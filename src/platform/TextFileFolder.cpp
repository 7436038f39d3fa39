#include "platform/TextFileFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Names tried after the one asked for, before the export gives up.
constexpr int kMaxOtherNames = 1000;

std::string Errno() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Whether `path` is a regular file that holds exactly `text` (the same game exported again).
bool Holds(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<std::uintmax_t>(info.st_size) == text.size();
    if (same) {
        std::string held(text.size(), '\0');
        same = ::read(fd, held.data(), held.size()) == static_cast<ssize_t>(held.size()) &&
               held == text;
    }
    ::close(fd);
    return same;
}

// "name.txt", then "name-2.txt", "name-3.txt", ...
std::string NameNumber(const std::string& name, int number) {
    if (number < 2) {
        return name;
    }
    const std::size_t dot = name.rfind('.');
    const std::size_t stem = dot == std::string::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, stem) + "-" + std::to_string(number) + name.substr(stem);
}

// Gives the written file `target` as its name unless that name is taken. A hard link never
// replaces anything; where the file system has none, the name is checked and then taken by a
// rename, which replaces at most the name itself, never what a link there leads to.
enum class Placed { Done, Taken, Failed };
Placed Place(const fs::path& written, const fs::path& target, std::string& error) {
    if (::link(written.c_str(), target.c_str()) == 0) {
        ::unlink(written.c_str());
        return Placed::Done;
    }
    if (errno == EEXIST) {
        return Placed::Taken;
    }
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) {
        return Placed::Taken;
    }
    if (errno != ENOENT) {
        error = "cannot write " + target.string() + ": " + Errno();
        return Placed::Failed;
    }
    if (::rename(written.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target.string() + ": " + Errno();
        return Placed::Failed;
    }
    return Placed::Done;
}

}  // namespace

Device::Shared WriteTextFile(const std::string& folder, const std::string& name,
                             const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return {"", "cannot make the folder " + folder + ": " + ec.message()};
    }
    // Written whole under a name of its own, made new for this export (never a file or a link
    // that was there), then given its name: a failed write leaves no half file.
    std::string temporary = (fs::path(folder) / ("." + name + ".XXXXXX")).string();
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return {"", "cannot write in " + folder + ": " + Errno()};
    }
    temporary = pattern.data();
    const bool written = WriteAll(fd, text) && ::fchmod(fd, 0644) == 0;
    const std::string writeError = Errno();
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return {"", "cannot write " + temporary + ": " + writeError};
    }
    std::string error;
    for (int number = 1; number <= kMaxOtherNames + 1; ++number) {
        const fs::path target = fs::path(folder) / NameNumber(name, number);
        if (Holds(target, text)) {
            ::unlink(temporary.c_str());
            return {target.string(), ""};
        }
        const Placed placed = Place(temporary, target, error);
        if (placed == Placed::Done) {
            return {target.string(), ""};
        }
        if (placed == Placed::Failed) {
            break;
        }
    }
    ::unlink(temporary.c_str());
    if (error.empty()) {
        error = "every name like " + name + " in " + folder + " is taken";
    }
    return {"", error};
}

}  // namespace platform
