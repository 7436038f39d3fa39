#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

#include "platform/Log.h"
#include "platform/sdl/SurfaceScaling.h"

namespace platform::sdl {

namespace {

// A resized picture not drawn for this many frames is let go: the window changed size, or the
// animation that shrank it ended.
constexpr long kResizedFramesKept = 60;
// An animation that keeps resizing a picture (the splash's logo) would leave a copy for each size
// it passed through until that many frames were drawn, which a screen at rest never draws: of
// one sprite, only this many sizes stay besides those the frame drew (the character breathes
// through a few).
constexpr std::size_t kSizesKept = 6;

TextureHandle MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

bool HasNoSeeThroughPixel(const SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba.pixels) + y * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

// Multiplies the colours of an RGBA32 picture by the tint's.
void Tint(SDL_Surface& rgba, SDL_Color tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
        return;
    }
    for (int y = 0; y < rgba.h; ++y) {
        auto* row = static_cast<Uint8*>(rgba.pixels) + y * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            Uint8* p = row + x * 4;
            p[0] = static_cast<Uint8>((p[0] * tint.r + 127) / 255);
            p[1] = static_cast<Uint8>((p[1] * tint.g + 127) / 255);
            p[2] = static_cast<Uint8>((p[2] * tint.b + 127) / 255);
        }
    }
}

// Turns an RGBA32 picture into shades of grey of the same brightness.
void Desaturate(SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        auto* row = static_cast<Uint8*>(rgba.pixels) + y * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            Uint8* p = row + x * 4;
            const auto grey = static_cast<Uint8>((p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8);
            p[0] = p[1] = p[2] = grey;
        }
    }
}

// The grey pictures are kept beside the coloured ones under a name no sprite has.
std::string SourceKey(const std::string& name, bool grey) {
    return grey ? name + "\ngrey" : name;
}

// The picture's full-size pixels as RGBA32 (grey when asked); null, with `problem` saying why,
// when there is none.
SurfaceHandle Decode(const SdlAssetReader& assets, const std::string& name, bool grey,
                     std::string& problem) {
    SurfaceHandle loaded;
    SDL_RWops* file = assets.Open("sprites/" + name + ".png", problem);
    if (!file) {
        std::string ignored;  // the PNG's problem is the one told
        file = assets.Open("sprites/" + name + ".jpg", ignored);
    }
    if (file) {
        loaded.reset(IMG_Load_RW(file, 1));
        problem =
            loaded ? "" : std::string("is not a picture that can be read (") + IMG_GetError() + ")";
    }
    SurfaceHandle decoded;
    if (loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(loaded.get())) {
        decoded = std::move(loaded);  // copying a full-screen picture would cost milliseconds
    } else if (loaded) {
        decoded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        problem = decoded ? "" : std::string("cannot be converted (") + SDL_GetError() + ")";
    }
    if (decoded && grey) {
        Desaturate(*decoded);
    }
    return decoded;
}

SurfaceHandle Resize(const SDL_Surface& full, int width, int height, bool tint, SDL_Color by) {
    SurfaceHandle surface = ScaleSurface(const_cast<SDL_Surface&>(full), width, height);
    if (surface && tint) {
        Tint(*surface, by);
    }
    return surface;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const SdlAssetReader& assets)
    : renderer_(renderer), assets_(assets) {
    SDL_RendererInfo info{};
    tintOnce_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Surface* SpriteCache::Read(const std::string& name, bool grey, std::string& problem) {
    SurfaceHandle& decoded = decoded_[SourceKey(name, grey)];
    if (!decoded) {
        decoded = Decode(assets_, name, grey, problem);
    }
    return decoded.get();
}

SpriteCache::Source* SpriteCache::Find(const std::string& name, bool grey) {
    const std::string key = SourceKey(name, grey);
    auto found = sources_.find(key);
    if (found != sources_.end()) {
        return found->second.found ? &found->second : nullptr;
    }
    std::string problem;
    SDL_Surface* surface = Read(name, grey, problem);
    return Learn(name, grey, surface != nullptr, surface && HasNoSeeThroughPixel(*surface),
                 problem);
}

SpriteCache::Source* SpriteCache::Learn(const std::string& name, bool grey, bool found, bool opaque,
                                        const std::string& problem) {
    Source& source = sources_[SourceKey(name, grey)];
    source.found = found;
    source.opaque = opaque;
    if (!found && !grey) {  // the coloured picture has said so
        Log::Warning("The picture sprites/" + name + ".png " + problem +
                     "; a plain shape is drawn instead");
    }
    return found ? &source : nullptr;
}

SpriteCache::Picture SpriteCache::Get(const std::string& name, int width, int height,
                                      SDL_Color tint, bool grey) {
    // A graphics card tints as it draws, at no cost: its copies stay white.
    const Uint32 rgb =
        tintOnce_ ? (Uint32{tint.r} << 16) | (Uint32{tint.g} << 8) | tint.b : 0xffffff;
    const Key key{SourceKey(name, grey), width, height, rgb};
    const bool seen = sources_.contains(std::get<0>(key));
    if (aside_ && !seen) {
        // A picture not seen yet is read, judged and resized on the side, all of it.
        Resizing& resizing = Aside(key, name, grey);
        if (!resizing.done.valid()) {
            resizing.done =
                Launch([&assets = assets_, name, grey, width, height, tint, once = tintOnce_] {
                    Resized::Done done;
                    SurfaceHandle full = Decode(assets, name, grey, done.problem);
                    if (full) {
                        done.opaque = HasNoSeeThroughPixel(*full);
                        done.surface = Resize(*full, width, height, once, tint);
                    }
                    done.found = full != nullptr;
                    return done;
                });
        }
        return {nullptr, false, tintOnce_, true};
    }
    Source* source = Find(name, grey);
    if (!source) {
        return {};
    }
    Resized& resized = resized_[key];
    resized.lastUsed = frame_;
    if (resized.texture) {
        return {resized.texture.get(), source->opaque, tintOnce_};
    }
    std::string problem;
    const SDL_Surface* full = Read(name, grey, problem);  // kept until the frame ends
    if (!full) {
        return {};
    }
    if (!aside_) {
        const SurfaceHandle surface = Resize(*full, width, height, tintOnce_, tint);
        resized.texture = surface ? MakeTexture(renderer_, surface.get()) : nullptr;
        return {resized.texture.get(), source->opaque, tintOnce_};
    }
    Resizing& resizing = Aside(key, name, grey);
    if (!resizing.done.valid()) {
        resizing.done = Launch([full, width, height, tint, once = tintOnce_] {
            Resized::Done done;
            done.surface = Resize(*full, width, height, once, tint);
            done.found = true;
            return done;
        });
    }
    return {nullptr, source->opaque, tintOnce_, true};
}

SpriteCache::Resizing& SpriteCache::Aside(const Key& key, const std::string& name, bool grey) {
    for (Resizing& resizing : resizing_) {
        if (resizing.key == key) {
            return resizing;
        }
    }
    return resizing_.emplace_back(Resizing{key, name, grey, {}});
}

std::future<SpriteCache::Resized::Done> SpriteCache::Launch(std::function<Resized::Done()> work) {
#ifdef __EMSCRIPTEN__
    return std::async(std::launch::deferred, std::move(work));  // a page without threads
#else
    try {
        return std::async(std::launch::async, [work] {
            Resized::Done done = work();
            // SDL frees what it keeps for a thread (its error text) only for threads it started.
            SDL_TLSCleanup();
            return done;
        });
    } catch (const std::system_error&) {  // no thread to be had: done when waited for
        return std::async(std::launch::deferred, std::move(work));
    }
#endif
}

bool SpriteCache::FinishResizing() {
    aside_ = false;
    if (resizing_.empty()) {
        return false;
    }
    for (Resizing& resizing : resizing_) {
        Resized::Done done = resizing.done.get();
        Source* source = nullptr;
        if (auto known = sources_.find(std::get<0>(resizing.key)); known != sources_.end()) {
            source = known->second.found ? &known->second : nullptr;
        } else {
            source = Learn(resizing.name, resizing.grey, done.found, done.opaque, done.problem);
        }
        if (source && done.surface) {
            Resized& resized = resized_[resizing.key];
            resized.texture = MakeTexture(renderer_, done.surface.get());
            resized.lastUsed = frame_;
        }
    }
    resizing_.clear();
    return true;
}

void SpriteCache::EndFrame() {
    const long drawn = frame_++;
    decoded_.clear();  // only the resized copies are kept
    std::erase_if(resized_, [this](const auto& item) {
        return frame_ - item.second.lastUsed > kResizedFramesKept;
    });
    // The copies of one sprite are neighbours in the map, ordered by its name first.
    std::vector<decltype(resized_)::iterator> sizes;
    for (auto first = resized_.begin(); first != resized_.end();) {
        sizes.clear();
        auto next = first;
        for (; next != resized_.end() && std::get<0>(next->first) == std::get<0>(first->first);
             ++next) {
            sizes.push_back(next);
        }
        first = next;
        if (sizes.size() <= kSizesKept) {
            continue;
        }
        std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
            return a->second.lastUsed > b->second.lastUsed;
        });
        for (std::size_t i = kSizesKept; i < sizes.size(); ++i) {
            if (sizes[i]->second.lastUsed != drawn) {
                resized_.erase(sizes[i]);
            }
        }
    }
}

void SpriteCache::ReleaseUndrawn() {
    ReleaseAllBut(frame_ - 1);  // the frame EndFrame just closed
}

void SpriteCache::ReleaseUnasked() {
    ReleaseAllBut(frame_);
}

void SpriteCache::ReleaseAllBut(long frame) {
    std::erase_if(resized_, [frame](const auto& item) { return item.second.lastUsed != frame; });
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
