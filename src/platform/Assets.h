#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Reads files that ship with the game, by a path relative to the assets folder.
class AssetReader {
public:
    virtual ~AssetReader() = default;
    // The file's content; none when it cannot be used, with `problem` saying why ("is missing
    // from the assets folder 'assets'", "is a directory, not a file").
    virtual std::optional<std::string> Read(const std::string& path, std::string& problem) = 0;
};

// Reads assets from a folder on disk: regular files only, their size checked before reading.
class FileAssetReader : public AssetReader {
public:
    explicit FileAssetReader(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> Read(const std::string& path, std::string& problem) override;

private:
    std::string folder_;
};

// The application's assets, reachable from anywhere in the process. Files larger than
// kMaxAssetBytes are refused with an error before anyone parses them.
class Assets {
public:
    static constexpr std::size_t kMaxAssetBytes = 1 << 20;

    static void SetReader(std::shared_ptr<AssetReader> reader);
    // Any asset by its relative path; logs one error naming the file and what is wrong with it
    // when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    // The folder the game reads its assets from when none is given: FOURFALL_ASSETS when set,
    // else an installed game's own (../share/fourfall beside its binary), else the build's.
    static std::string DefaultFolder();
};

}  // namespace platform
