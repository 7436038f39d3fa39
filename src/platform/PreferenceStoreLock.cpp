#include "platform/PreferenceStoreLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

PreferenceStoreLock::PreferenceStoreLock(const std::string& storePath) {
#ifdef __EMSCRIPTEN__
    // The page's store is the page's own; there is no second process to keep out.
    (void)storePath;
#else
    // Close-on-exec: a program the game starts (the browser for a link) must not keep the lock
    // after the game has ended.
    const std::string name = storePath + ".lock";
    fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        return;
    }
    // A lock of the process, on a file of its own: SQLite's locks on the store never touch it,
    // and a second look at the store from the same game (a test reading what was saved) is no
    // second game.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int rc = 0;
    do {
        rc = ::fcntl(fd_, F_SETLK, &whole);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        heldElsewhere_ = errno == EACCES || errno == EAGAIN;
        ::close(fd_);
        fd_ = -1;
    }
#endif
}

PreferenceStoreLock::~PreferenceStoreLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

PreferenceStoreLock::PreferenceStoreLock(PreferenceStoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), heldElsewhere_(other.heldElsewhere_) {}

PreferenceStoreLock& PreferenceStoreLock::operator=(PreferenceStoreLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        heldElsewhere_ = other.heldElsewhere_;
    }
    return *this;
}

}  // namespace platform
