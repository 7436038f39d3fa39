#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The game's pictures ("sprites/<name>.png"), each loaded once, and the plain shapes drawn where
// a picture is missing. With SDL's software renderer a picture is also resized and tinted once
// for each size and tint it is drawn with: stretching or tinting it on every frame would cost
// more than the rest of the frame.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, const SdlAssetReader& assets);

    struct Picture {
        SDL_Texture* texture = nullptr;
        // Has no transparent pixel, so it can be copied instead of blended.
        bool opaque = false;
        // Already tinted: only the tint's opacity is left to apply.
        bool tinted = false;
    };
    // The sprite to be drawn `width` x `height` pixels tinted by `tint` (its red, green and blue),
    // in shades of grey when `grey`; no texture when the game has no such picture, which is
    // reported once.
    Picture Get(const std::string& name, int width, int height, SDL_Color tint, bool grey = false);
    // A white, smoothly edged disc `diameter` pixels across, to be tinted.
    SDL_Texture* Disc(int diameter);
    // One white pixel, stretched and tinted into rectangles that are turned.
    SDL_Texture* WhitePixel();
    // Lets go of the resized pictures that were not drawn for a while.
    void EndFrame();

private:
    struct Source {
        SurfaceHandle surface;  // kept to be resized again
        TextureHandle texture;  // full size, for renderers that stretch by themselves
        bool opaque = false;
    };
    struct Resized {
        TextureHandle texture;
        long lastUsed = 0;
    };

    Source* Load(const std::string& name, bool grey);

    SDL_Renderer* renderer_;
    const SdlAssetReader& assets_;
    bool resizeOnce_ = false;
    std::unordered_map<std::string, Source> sources_;
    std::map<std::tuple<std::string, int, int, Uint32>, Resized> resized_;
    std::map<int, TextureHandle> discs_;
    TextureHandle whitePixel_;
    long frame_ = 0;
};

}  // namespace platform::sdl
