#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/Log.h"
#include "platform/sdl/PictureFile.h"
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
    if (rgba.format->Amask == 0) {
        return true;  // RGB24
    }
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

// Multiplies the colours of a resized picture (RGBA32 or XRGB8888) by the tint's.
void Tint(SDL_Surface& rgba, SDL_Color tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
        return;
    }
    if (rgba.format->format == SDL_PIXELFORMAT_XRGB8888) {
        std::swap(tint.r, tint.b);  // blue first in memory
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

// Whether the sprite's picture is a JPEG: there is no PNG of it, and there is a JPEG.
bool IsJpeg(const SdlAssetReader& assets, const std::string& name) {
    std::string ignored;
    for (const char* extension : {".png", ".jpg"}) {
        if (SDL_RWops* file = assets.Open("sprites/" + name + extension, ignored)) {
            SDL_RWclose(file);
            return SDL_strcmp(extension, ".jpg") == 0;
        }
    }
    return false;
}

// The picture's full-size pixels as RGBA32 (grey when asked) or, for a JPEG, RGB24; null, with
// `problem` saying why, when there is none.
SurfaceHandle Decode(const SdlAssetReader& assets, const std::string& name, bool grey,
                     std::string& problem) {
    SurfaceHandle loaded;
    SDL_RWops* file = assets.Open("sprites/" + name + ".png", problem);
    if (!file) {
        std::string ignored;  // the PNG's problem is the one told
        file = assets.Open("sprites/" + name + ".jpg", ignored);
    }
    if (file) {
        loaded = ReadPicture(file, problem);
    }
    SurfaceHandle decoded;
    // Converting a full-screen picture would cost milliseconds: one in RGBA32, or a JPEG's RGB24
    // that no grey is made of, is kept as it comes.
    const bool kept = loaded && !SDL_MUSTLOCK(loaded.get()) &&
                      (loaded->format->format == SDL_PIXELFORMAT_RGBA32 ||
                       (loaded->format->format == SDL_PIXELFORMAT_RGB24 && !grey));
    if (kept) {
        decoded = std::move(loaded);
    } else if (loaded) {
        decoded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        problem = decoded ? "" : std::string("cannot be converted (") + SDL_GetError() + ")";
    }
    if (decoded && grey) {
        Desaturate(*decoded);
    }
    return decoded;
}

// `full` resized, or `ready` when it is that size already; tinted when asked.
SurfaceHandle Resize(const SDL_Surface& full, int width, int height, bool tint, SDL_Color by,
                     SurfaceHandle ready = nullptr) {
    SurfaceHandle surface = ready && ready->w == width && ready->h == height
                                ? std::move(ready)
                                : ScaleSurface(const_cast<SDL_Surface&>(full), width, height);
    if (surface && tint) {
        Tint(*surface, by);
    }
    return surface;
}

// `work` done on a thread of its own, or when waited for where there is no thread to be had.
template <typename Work>
std::future<std::invoke_result_t<Work>> OnTheSide(Work work) {
#ifdef __EMSCRIPTEN__
    return std::async(std::launch::deferred, std::move(work));  // a page without threads
#else
    try {
        return std::async(std::launch::async, [work] {
            auto done = work();
            // SDL frees what it keeps for a thread (its error text) only for threads it started.
            SDL_TLSCleanup();
            return done;
        });
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work));
    }
#endif
}

SpriteCache::ReadPicture ReadNow(const SdlAssetReader& assets, const std::string& name, bool grey) {
    SpriteCache::ReadPicture read;
    read.surface = Decode(assets, name, grey, read.problem);
    return read;
}

}  // namespace

SpriteCache::ReadAhead SpriteCache::StartReading(const SdlAssetReader& assets,
                                                 const std::vector<FirstPicture>& pictures) {
    ReadAhead reading;
    for (const FirstPicture& picture : pictures) {
        reading[picture.name] =
            std::make_shared<std::future<ReadPicture>>(OnTheSide([&assets, picture] {
                ReadPicture read = ReadNow(assets, picture.name, false);
                if (read.surface && picture.width > 0 && picture.height > 0) {
                    read.resized = ScaleSurface(*read.surface, picture.width, picture.height);
                }
                return read;
            }));
    }
    return reading;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, const SdlAssetReader& assets, ReadAhead readAhead)
    : renderer_(renderer), assets_(assets), readAhead_(std::move(readAhead)) {
    SDL_RendererInfo info{};
    tintOnce_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Surface* SpriteCache::Read(const std::string& name, bool grey, std::string& problem) {
    SurfaceHandle& decoded = decoded_[SourceKey(name, grey)];
    if (!decoded) {
        const auto early = TakeReadAhead(name, grey);
        ReadPicture read = early ? early->get() : ReadNow(assets_, name, grey);
        decoded = std::move(read.surface);
        problem = read.problem;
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
    if (IsJpeg(assets_, name)) {
        // A JPEG has no see-through pixel: it need not be decoded to know, and the decoding is
        // left to the side threads with the other pictures of the frame.
        return Learn(name, grey, true, true, problem);
    }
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
    if (auto copy = resized_.find(key); copy != resized_.end() && copy->second.texture) {
        // What nearly every frame asks for: a copy made already.
        if (const Source* source = Find(name, grey)) {
            copy->second.lastUsed = frame_;
            return {copy->second.texture.get(), source->opaque, tintOnce_};
        }
    }
    const auto known = sources_.find(std::get<0>(key));
    const bool missing = known != sources_.end() && !known->second.found;
    if (aside_ && !missing && !decoded_.contains(std::get<0>(key))) {
        // A picture to be resized that the frame has not read yet is read, judged and resized on
        // the side, all of it.
        Resizing& resizing = Aside(key, name, grey);
        if (!resizing.done.valid()) {
            resizing.done = OnTheSide([&assets = assets_, name, grey, width, height, tint,
                                       once = tintOnce_, early = TakeReadAhead(name, grey)] {
                Resized::Done done;
                ReadPicture read = early ? early->get() : ReadNow(assets, name, grey);
                done.problem = read.problem;
                if (read.surface) {
                    done.opaque = HasNoSeeThroughPixel(*read.surface);
                    done.surface =
                        Resize(*read.surface, width, height, once, tint, std::move(read.resized));
                }
                done.found = read.surface != nullptr;
                return done;
            });
        }
        return {nullptr, known != sources_.end() && known->second.opaque, tintOnce_, true};
    }
    Source* source = Find(name, grey);
    if (!source) {
        return {};
    }
    Resized& resized = resized_[key];
    resized.lastUsed = frame_;
    std::string problem;
    const SDL_Surface* full = Read(name, grey, problem);  // kept until the frame ends
    if (!full) {
        Learn(name, grey, false, false, problem);  // known without being read, and unreadable
        return {};
    }
    if (!aside_) {
        const SurfaceHandle surface = Resize(*full, width, height, tintOnce_, tint);
        resized.texture = surface ? MakeTexture(renderer_, surface.get()) : nullptr;
        return {resized.texture.get(), source->opaque, tintOnce_};
    }
    Resizing& resizing = Aside(key, name, grey);
    if (!resizing.done.valid()) {
        resizing.done = OnTheSide([full, width, height, tint, once = tintOnce_] {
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

std::shared_ptr<std::future<SpriteCache::ReadPicture>> SpriteCache::TakeReadAhead(
    const std::string& name, bool grey) {
    if (readAhead_.empty() || grey) {
        return nullptr;  // only the coloured pictures are read ahead
    }
    auto found = readAhead_.find(name);
    if (found == readAhead_.end()) {
        return nullptr;
    }
    auto reading = std::move(found->second);
    readAhead_.erase(found);
    return reading;
}

bool SpriteCache::FinishResizing() {
    aside_ = false;
    if (resizing_.empty()) {
        return false;
    }
    for (Resizing& resizing : resizing_) {
        Resized::Done done = resizing.done.get();
        Source* source = nullptr;
        if (auto known = sources_.find(std::get<0>(resizing.key));
            known != sources_.end() && (done.found || !known->second.found)) {
            source = known->second.found ? &known->second : nullptr;
        } else {  // not known yet, or known without being read and found unreadable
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
    decoded_.clear();    // only the resized copies are kept
    readAhead_.clear();  // read for the first frame: what it did not ask for is not shown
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
