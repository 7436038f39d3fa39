#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The game's pictures ("sprites/<name>.png"), each loaded once, and the plain shapes drawn where
// a picture is missing.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, const SdlAssetReader& assets)
        : renderer_(renderer), assets_(assets) {}

    // The sprite's texture; null when the game has no such picture, which is reported once.
    SDL_Texture* Get(const std::string& name);
    // A white, smoothly edged disc `diameter` pixels across, to be tinted.
    SDL_Texture* Disc(int diameter);
    // One white pixel, stretched and tinted into rectangles that are turned.
    SDL_Texture* WhitePixel();

private:
    SDL_Renderer* renderer_;
    const SdlAssetReader& assets_;
    std::unordered_map<std::string, TextureHandle> sprites_;
    std::map<int, TextureHandle> discs_;
    TextureHandle whitePixel_;
};

}  // namespace platform::sdl
