#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/Assets.h"

namespace platform::sdl {

// Reads the game's assets through SDL_RWops, which on Android reach into the APK: there the
// folder is empty and paths are relative to the APK's assets. Elsewhere only regular files are
// opened, and Read refuses an oversized one before reading it.
class SdlAssetReader : public AssetReader {
public:
    explicit SdlAssetReader(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::string> Read(const std::string& path, std::string& problem) override;
    // Opens the asset for SDL's loaders; null, with `problem` saying why, when it cannot be
    // opened. The caller owns it.
    SDL_RWops* Open(const std::string& path, std::string& problem) const;

private:
    std::string folder_;
};

}  // namespace platform::sdl
