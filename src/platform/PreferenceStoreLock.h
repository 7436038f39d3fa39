#pragma once

#include <string>

namespace platform {

// One game at a time owns a preference file: the game that opens it holds a lock on a file
// beside it ("<file>.lock") for as long as it runs. The system lets go of the lock when the
// game ends, however it ends, so a crash never leaves the store locked. Where no lock file can
// be made (a folder that cannot be written), nothing is locked: the store then fails to open
// for the same reason and the game plays with its settings in memory. The lock is the process's:
// a second store on the same file in one process is let in, and when either closes, the lock is
// gone (one game is one process with one store).
class PreferenceStoreLock {
public:
    // Holds nothing.
    PreferenceStoreLock() = default;
    explicit PreferenceStoreLock(const std::string& storePath);
    ~PreferenceStoreLock();
    PreferenceStoreLock(PreferenceStoreLock&& other) noexcept;
    PreferenceStoreLock& operator=(PreferenceStoreLock&& other) noexcept;
    PreferenceStoreLock(const PreferenceStoreLock&) = delete;
    PreferenceStoreLock& operator=(const PreferenceStoreLock&) = delete;

    // Another game (another process) holds the lock.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace platform
