#include "platform/sdl/SdlAssetReader.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "platform/AssetFile.h"

namespace platform::sdl {

SDL_RWops* SdlAssetReader::Open(const std::string& path, std::string& problem) const {
    if (folder_.empty()) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        problem = file ? "" : std::string("cannot be opened (") + SDL_GetError() + ")";
        return file;
    }
    // SDL's loaders stream sounds and pictures: no cap on their size.
    AssetFile file(folder_, path, SIZE_MAX);
    problem = file.problem();
    if (!file.open()) {
        return nullptr;
    }
    const int fd = file.Release();
    FILE* stream = fdopen(fd, "rb");
    if (!stream) {
        close(fd);
        problem = "cannot be opened";
        return nullptr;
    }
    return SDL_RWFromFP(stream, SDL_TRUE);
}

std::optional<std::string> SdlAssetReader::Read(const std::string& path, std::string& problem) {
    if (!folder_.empty()) {
        return FileAssetReader(folder_).Read(path, problem);
    }
    SDL_RWops* file = Open(path, problem);
    if (!file) {
        return std::nullopt;
    }
    // Stops reading once past the asset size cap, so that an oversized file is refused without
    // being read whole.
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
