#pragma once

#include <SDL.h>

#include <string>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/World.h"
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
// the output, centred, with black bars where the shapes differ, the same way the world maps the
// pointer onto the canvas.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const SdlAssetReader& assets)
        : renderer_(renderer), sprites_(renderer, assets), texts_(renderer, assets) {}

    // Draws into the renderer's target; presenting is left to the caller.
    void Draw(const World& world);

    TextCache& texts() { return texts_; }

private:
    void DrawObject(const Object& object);
    // A button that cannot be clicked shows its image dimmed and in shades of grey.
    void DrawImage(const Image& image, const SDL_FRect& rect, SDL_RendererFlip flip, bool disabled);
    void DrawText(const Text& text, const SDL_FRect& box, float scale);
    void DrawSkeleton(const SkeletonGraphic& graphic, const Object& object);
    // The sprite, or its stand-in when it is missing, in `rect` turned clockwise by `angle`.
    void DrawSprite(const std::string& sprite, const SDL_FRect& rect, Color tint, double angle,
                    SDL_RendererFlip flip, bool grey = false);
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& rect, Color tint, double angle,
                     SDL_RendererFlip flip, bool opaque = false);
    // The pixel rectangle of a canvas rectangle centred on `centre`, snapped to whole pixels.
    SDL_FRect PixelRect(Vec2 centre, Vec2 canvasSize) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    Typesetter typesetter_{texts_};
    const World* world_ = nullptr;
    // Pixels per canvas unit.
    float scale_ = 1;
};

}  // namespace platform::sdl
