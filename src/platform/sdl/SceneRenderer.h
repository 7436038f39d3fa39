#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/World.h"
#include "platform/sdl/BackBufferProbe.h"
#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Typesetter.h"

namespace platform {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace platform

namespace platform::sdl {

// Draws a world's objects: active objects only, their enabled images, texts and skeletons,
// each object over its parent and later siblings over earlier ones. The canvas is scaled to fit
// the output, centred, the same way the world maps the pointer onto the canvas; where the shapes
// differ the output shows black bars, or, with `fillsScreen`, each image that covers the whole
// canvas (the backdrop, a dimming veil) reaches to the output's edges: a picture scaled evenly
// until it covers the output, a plain colour stretched over it.
//
// A frame is first gathered as a list of drawing calls in whole pixels and colour bytes. When the
// list is the one last drawn, the picture would come out the same and is not drawn at all; when
// only some calls differ, only the area they cover is drawn again: into the window itself with
// SDL's software renderer and wherever the window's back buffer keeps the last picture, into a
// texture that keeps the picture with a graphics card whose buffers do not.
class SceneRenderer {
public:
    // `readAhead`: pictures being read already, for the sprites to take when they are drawn.
    SceneRenderer(SDL_Renderer* renderer, const SdlAssetReader& assets,
                  SpriteCache::ReadAhead readAhead = {});

    // Gathers the world's picture; true when it differs from the picture last drawn.
    bool Prepare(const World& world);
    // Draws what changed in the gathered picture into the renderer's target; presenting is left to
    // the caller.
    void Render();
    // The last picture was lost (the window system asked for it again): the next is drawn whole.
    void Invalidate();
    // Called just before the picture is presented, and once it has been shown, before the next
    // frame (a browser clears its canvas only once the page has shown it).
    void BeforePresent();
    void AfterPresent();
    // The area of the canvas the last Render drew, in pixels.
    const SDL_Rect& drawnArea() const { return damage_; }
    void Draw(const World& world) {
        Prepare(world);
        Render();
    }

    // A phone's screen has no bars: the backdrop and the veils fill it.
    bool fillsScreen = false;

    TextCache& texts() { return texts_; }
    const SpriteCache& sprites() const { return sprites_; }

private:
    // Where an object lies on the canvas and how it is scaled, as Object::WorldPosition and
    // WorldScale give them: the position from its parent's in one step down the tree, the scale
    // from WorldScale itself, whose product runs from the object up and would round otherwise.
    struct Placement {
        Vec2 position;
        Vec2 scale;
    };
    static Placement PlacementOf(const Object& object, const Placement* parent);
    // Finds the last object in drawing order whose image covers the whole canvas with no
    // see-through pixel (the splash over the home screen): what comes before it is hidden, and
    // its pictures are neither drawn nor loaded, nor its texts fitted. Notes whether any text
    // comes after it.
    void FindCover(const Object& object, const Placement* parent);
    void DrawObject(const Object& object, const Placement* parent);
    // A button that cannot be clicked shows its image dimmed and in shades of grey.
    void DrawImage(const Image& image, const SDL_FRect& rect, SDL_RendererFlip flip, bool disabled);
    void DrawText(const Text& text, const SDL_FRect& box, float scale);
    void DrawSkeleton(const SkeletonGraphic& graphic, const Placement& placement);
    // The sprite, or its stand-in when it is missing, in `rect` turned clockwise by `angle`.
    void DrawSprite(const std::string& sprite, const SDL_FRect& rect, Color tint, double angle,
                    SDL_RendererFlip flip, bool grey = false);
    // `content` names what the texture shows (a texture may be made again at the same address).
    void DrawTexture(SDL_Texture* texture, std::uint64_t content, const SDL_FRect& rect, Color tint,
                     double angle, SDL_RendererFlip flip, bool opaque = false);
    void FillRect(const SDL_FRect& rect, Color color);
    // The pixel rectangle of a canvas rectangle centred on `centre`, snapped to whole pixels.
    SDL_FRect PixelRect(Vec2 centre, Vec2 canvasSize) const;
    // With fillsScreen, an image's rectangle that covers the canvas grown to cover the output:
    // evenly about its centre for a picture, to the output itself for a plain colour.
    SDL_FRect Bleed(const SDL_FRect& rect, bool picture) const;

    // One drawing call: a texture copied, or with no texture a rectangle filled.
    struct DrawCall {
        SDL_Texture* texture = nullptr;
        std::uint64_t content = 0;
        SDL_FRect rect{};
        SDL_Color color{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool blend = true;
    };
    // Sets the area to draw again; true when there is one.
    bool FindDamage();
    static bool Same(const DrawCall& a, const DrawCall& b);
    // The pixels a call may touch.
    static SDL_Rect Bounds(const DrawCall& call);

    SDL_Renderer* renderer_;
    // (Re)makes the texture of the picture at the output's size; true when it is new.
    bool SetUpPicture();

    // Whether the last picture stays from one frame to the next in the window itself: in the
    // software renderer's target, or in a back buffer that the probe found kept. Else it stays in
    // `picture_`, when the renderer can draw into textures.
    bool WindowKeeps() const;
    bool software_ = false;
    bool usesPicture_ = false;
    BackBufferProbe probe_;
    TextureHandle picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    SDL_Rect canvas_{};
    // The whole output, which a picture drawn anew covers.
    SDL_Rect output_{};
    std::vector<DrawCall> calls_;
    std::vector<DrawCall> drawnCalls_;
    SDL_Rect drawnCanvas_{};
    SDL_Rect drawnOutput_{};
    SDL_Rect damage_{};
    bool whole_ = true;
    bool everDrawn_ = false;
    bool invalid_ = false;
    // The screen of the last frame, whether the pictures of the one before are still kept, and
    // whether the new screen has yet to come to rest, since when it has been shown, and when
    // the picture last changed (the world's clock).
    std::string screen_;
    bool screenChanged_ = false;
    bool settling_ = false;
    double settlingSince_ = 0;
    double changedAt_ = 0;
    // The screen has come to rest: what only its opening showed is let go.
    void Settle();
    SpriteCache sprites_;
    TextCache texts_;
    Typesetter typesetter_{texts_};
    const World* world_ = nullptr;
    const Object* cover_ = nullptr;
    bool textOverCover_ = false;
    bool hidden_ = false;
    // Pixels per canvas unit.
    float scale_ = 1;
};

}  // namespace platform::sdl
