#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform::sdl {

namespace {

// Discs are made for each size a ball is drawn at; a ball that keeps changing size would
// otherwise fill memory, so past this many sizes the cache starts again.
constexpr std::size_t kMaxDiscSizes = 32;

TextureHandle MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

}  // namespace

SDL_Texture* SpriteCache::Get(const std::string& name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) {
        return found->second.get();
    }
    const std::string path = "sprites/" + name + ".png";
    TextureHandle texture;
    if (SDL_RWops* file = assets_.Open(path)) {
        texture.reset(IMG_LoadTexture_RW(renderer_, file, 1));
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    } else {
        Log::Warning("The picture " + path + " is missing; a plain shape is drawn instead");
    }
    return sprites_.emplace(name, std::move(texture)).first->second.get();
}

SDL_Texture* SpriteCache::Disc(int diameter) {
    diameter = std::max(diameter, 1);
    auto found = discs_.find(diameter);
    if (found != discs_.end()) {
        return found->second.get();
    }
    if (discs_.size() >= kMaxDiscSizes) {
        discs_.clear();
    }
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    const float radius = diameter / 2.0f;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            Uint8* pixel = pixels + y * surface->pitch + x * 4;
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<Uint8>(std::lround(coverage * 255));
        }
    }
    return discs_.emplace(diameter, MakeTexture(renderer_, surface.get())).first->second.get();
}

SDL_Texture* SpriteCache::WhitePixel() {
    if (!whitePixel_) {
        SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
        if (!surface) {
            return nullptr;
        }
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        whitePixel_ = MakeTexture(renderer_, surface.get());
    }
    return whitePixel_.get();
}

}  // namespace platform::sdl
