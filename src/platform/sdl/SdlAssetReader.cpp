#include "platform/sdl/SdlAssetReader.h"

namespace platform::sdl {

SDL_RWops* SdlAssetReader::Open(const std::string& path) const {
    const std::string full = folder_.empty() ? path : folder_ + "/" + path;
    return SDL_RWFromFile(full.c_str(), "rb");
}

std::optional<std::string> SdlAssetReader::Read(const std::string& path) {
    SDL_RWops* file = Open(path);
    if (!file) {
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    while (content.size() <= Assets::kMaxAssetBytes) {
        const std::size_t got = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
    }
    SDL_RWclose(file);
    return content;
}

}  // namespace platform::sdl
