#pragma once

#include <SDL.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The game's pictures ("sprites/<name>.png", or .jpg for an opaque one) and the plain shapes drawn
// where a picture is missing. A picture is resized once for each size it is drawn at, and only
// those copies are kept: the file is read again for a new size, and its full-size pixels are let go
// at the end of the frame. With SDL's software renderer each copy is also tinted once for its tint:
// stretching or tinting a picture on every frame would cost more than the rest of the frame.
class SpriteCache {
public:
    // A picture's full-size pixels read on a thread, or why there are none; and, when it was read
    // ahead, a copy resized to the size it was expected at.
    struct ReadPicture {
        SurfaceHandle surface;
        std::string problem;
        SurfaceHandle resized;
    };
    // Pictures being read ahead, by sprite name.
    using ReadAhead = std::unordered_map<std::string, std::shared_ptr<std::future<ReadPicture>>>;
    // A sprite to read ahead, and the size in pixels it is expected to be drawn at, if known.
    struct FirstPicture {
        std::string name;
        int width = 0;
        int height = 0;
    };
    // Starts reading the sprites' pictures, each on a thread of its own, before there is a window
    // to draw them in, and resizing those of a known size: the window takes tens of milliseconds
    // to open, and the first frame would otherwise wait for its pictures to be read and resized
    // after that.
    static ReadAhead StartReading(const SdlAssetReader& assets,
                                  const std::vector<FirstPicture>& pictures);

    SpriteCache(SDL_Renderer* renderer, const SdlAssetReader& assets, ReadAhead readAhead = {});

    struct Picture {
        SDL_Texture* texture = nullptr;
        // Has no transparent pixel, so it can be copied instead of blended.
        bool opaque = false;
        // Already tinted: only the tint's opacity is left to apply.
        bool tinted = false;
        // Being resized: there after FinishResizing.
        bool pending = false;
    };
    // The sprite to be drawn `width` x `height` pixels tinted by `tint` (its red, green and blue),
    // in shades of grey when `grey`; no texture when the game has no such picture, which is
    // reported once.
    Picture Get(const std::string& name, int width, int height, SDL_Color tint, bool grey = false);
    // From here on a picture not yet resized to the size asked comes back pending, resized on a
    // thread of its own meanwhile: a frame that shows many new pictures (the first, a new screen)
    // resizes them side by side, and while it goes on with the rest.
    void ResizeAside() { aside_ = true; }
    // Waits for the pictures being resized and makes their textures; true when there were any.
    bool FinishResizing();
    // Whether the sprite has a picture with no see-through pixel.
    bool IsOpaque(const std::string& name) {
        const Source* source = Find(name, false);
        return source && source->opaque;
    }
    // One white pixel, stretched and tinted into rectangles that are turned.
    SDL_Texture* WhitePixel();
    // Lets go of the resized pictures that were not drawn for a while, and of the pictures read
    // ahead for the first frame that it did not draw.
    void EndFrame();
    // Resized pictures kept.
    std::size_t pictures() const { return resized_.size(); }
    // Lets go of every picture that the frame just ended did not draw: the screen changed, and
    // what it no longer shows is loaded again if it comes back.
    void ReleaseUndrawn();
    // Lets go of every picture that the frame being gathered has not asked for: the screen has
    // come to rest, and the sizes its opening passed through would stay until sixty more frames
    // are drawn, which a screen at rest never draws.
    void ReleaseUnasked();

private:
    struct Source {
        bool found = false;
        bool opaque = false;
    };
    struct Resized {
        TextureHandle texture;
        long lastUsed = 0;
        // What a picture resized on the side comes back with.
        struct Done {
            SurfaceHandle surface;
            bool found = false;
            bool opaque = false;
            std::string problem;
        };
    };
    using Key = std::tuple<std::string, int, int, Uint32>;
    struct Resizing {
        Key key;
        std::string name;
        bool grey = false;
        std::future<Resized::Done> done;
    };
    Resizing& Aside(const Key& key, const std::string& name, bool grey);
    // The picture being read ahead under that name, taken from those kept; null when there is none.
    std::shared_ptr<std::future<ReadPicture>> TakeReadAhead(const std::string& name, bool grey);
    // Records whether the picture was found and is opaque; reports a missing one, once, with
    // `problem`. Null when it was not found.
    Source* Learn(const std::string& name, bool grey, bool found, bool opaque,
                  const std::string& problem);
    // Lets go of every picture not used in `frame`.
    void ReleaseAllBut(long frame);

    // The picture's entry, or null when it has no file; reports a missing file once.
    Source* Find(const std::string& name, bool grey);
    // The picture's full-size pixels as RGBA32 (grey when asked) or a JPEG's RGB24, read once a
    // frame; null, with `problem` saying why, when there is none.
    SDL_Surface* Read(const std::string& name, bool grey, std::string& problem);

    SDL_Renderer* renderer_;
    const SdlAssetReader& assets_;
    bool tintOnce_ = false;
    bool aside_ = false;
    std::vector<Resizing> resizing_;
    std::unordered_map<std::string, Source> sources_;
    std::map<Key, Resized> resized_;
    std::unordered_map<std::string, SurfaceHandle> decoded_;
    ReadAhead readAhead_;
    TextureHandle whitePixel_;
    long frame_ = 0;
};

}  // namespace platform::sdl
