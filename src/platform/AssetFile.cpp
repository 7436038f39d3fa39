/*
 * Opens one asset file and vets it before anything is read. The constructor leaves either a
 * checked descriptor with its size or no descriptor and a reason in problem_, phrased to follow
 * the file's name. After that the content comes from ReadAll, or Release passes the descriptor on.
 */
#include "platform/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

}  // namespace

AssetFile::AssetFile(const std::string& folder, const std::string& path, std::size_t maxBytes) {
    const std::string full = folder + "/" + path;
    // O_CLOEXEC keeps the descriptor out of programs this process may start.
    fd_ = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        // Kept at once, because the stat call below can overwrite errno.
        const int error = errno;
        struct stat folderInfo {};
        if (error != ENOENT) {
            problem_ = "cannot be opened (" + SystemError(error) + ")";
        } else if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
            problem_ = "is missing: the assets folder '" + folder + "' does not exist";
        } else {
            problem_ = "is missing from the assets folder '" + folder + "'";
        }
        return;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the checks hold for the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd_, &info) != 0) {
        problem_ = "cannot be examined (" + SystemError(errno) + ")";
    } else if (S_ISDIR(info.st_mode)) {
        problem_ = "is a directory, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        problem_ = "is not a regular file (a pipe, a device or a socket)";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        problem_ = "is larger than " + std::to_string(maxBytes) + " bytes and was refused";
    } else {
        size_ = static_cast<std::size_t>(info.st_size);
        // Reads from a regular file never wait; blocking mode is back for the loaders' sake.
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }
    ::close(fd_);
    // Makes open() false and keeps the destructor from closing the descriptor a second time.
    fd_ = -1;
}

AssetFile::~AssetFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::string> AssetFile::ReadAll() {
    if (fd_ < 0) {
        return std::nullopt;
    }
    // One byte more than the size found: a file that grew since is cut there, not read on.
    std::string content(size_ + 1, '\0');
    std::size_t got = 0;
    // One read may return fewer bytes than asked, so reading goes on until end of file or a full
    // buffer.
    while (got < content.size()) {
        const ssize_t read = ::read(fd_, content.data() + got, content.size() - got);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            problem_ = "could not be read (" + SystemError(errno) + ")";
            return std::nullopt;
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    // With a size of 10 the buffer holds 11 bytes, so an eleventh byte proves growth.
    if (got > size_) {
        problem_ = "grew while it was read and was refused";
        return std::nullopt;
    }
    // A file that shrank yields only the bytes that were there, without the padding zeros.
    content.resize(got);
    return content;
}

int AssetFile::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

}  // namespace platform
