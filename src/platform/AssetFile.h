#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// One file of an assets folder, opened for reading. Only a regular file is opened, and without
// blocking: a FIFO put where an asset belongs would otherwise hold the start until something
// writes to it. Its size is known before anything is read, so that an oversized file is refused
// unread.
class AssetFile {
public:
    // Opens `folder`/`path`. On failure the file is not open and problem() says what is wrong:
    // missing (and whether the folder itself is), a directory, not a regular file, too large.
    AssetFile(const std::string& folder, const std::string& path, std::size_t maxBytes);
    ~AssetFile();
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    bool open() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }

    // The whole file; none, with problem() set, when reading fails.
    std::optional<std::string> ReadAll();
    // Hands the open descriptor to the caller, who closes it; -1 when the file is not open.
    int Release();

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::string problem_;
};

}  // namespace platform
