#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/Assets.h"

namespace platform::sdl {

// Reads the game's assets through SDL_RWops, which on Android reach into the APK: there the
// folder is empty and paths are relative to the APK's assets.
class SdlAssetReader : public AssetReader {
public:
    explicit SdlAssetReader(std::string folder) : folder_(std::move(folder)) {}

    // Stops reading once past the asset size cap, so that an oversized file is refused without
    // being read whole.
    std::optional<std::string> Read(const std::string& path) override;
    // Opens the asset for SDL's loaders; null when it cannot be opened. The caller owns it.
    SDL_RWops* Open(const std::string& path) const;

private:
    std::string folder_;
};

}  // namespace platform::sdl
