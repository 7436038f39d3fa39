#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

namespace platform::sdl {

namespace {

// Colours of the balls while they have no art of their own, by the end of their sprite's name.
struct BallColour {
    const char* name;
    Color color;
};
constexpr BallColour kBallColours[] = {
    {"red", {0.91f, 0.22f, 0.22f, 1}},   {"yellow", {0.98f, 0.84f, 0.16f, 1}},
    {"purple", {0.62f, 0.3f, 0.86f, 1}}, {"blue", {0.2f, 0.47f, 0.96f, 1}},
    {"green", {0.24f, 0.78f, 0.3f, 1}},  {"black", {0.22f, 0.22f, 0.25f, 1}},
};
constexpr const char* kBallPrefix = "ball_";

bool IsBall(const std::string& sprite) {
    return sprite.rfind(kBallPrefix, 0) == 0;
}

Color BallTint(const std::string& sprite, Color tint) {
    const std::string colour = sprite.substr(std::char_traits<char>::length(kBallPrefix));
    for (const BallColour& ball : kBallColours) {
        if (colour == ball.name) {
            return {ball.color.r * tint.r, ball.color.g * tint.g, ball.color.b * tint.b, tint.a};
        }
    }
    return tint;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// A button that cannot be clicked: its picture in grey, this much darker and more transparent.
constexpr float kDisabledBrightness = 0.7f;
constexpr float kDisabledOpacity = 0.75f;

Color DisabledTint(Color tint) {
    const float grey = (0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b) * kDisabledBrightness;
    return {grey, grey, grey, tint.a * kDisabledOpacity};
}

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

void SceneRenderer::Draw(const World& world) {
    world_ = &world;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const Vec2 topLeft = world.CanvasToScreen({-World::kCanvasWidth / 2, World::kCanvasHeight / 2});
    const Vec2 bottomRight =
        world.CanvasToScreen({World::kCanvasWidth / 2, -World::kCanvasHeight / 2});
    scale_ = (bottomRight.x - topLeft.x) / World::kCanvasWidth;
    const SDL_Rect canvas{Round(topLeft.x), Round(topLeft.y),
                          Round(bottomRight.x) - Round(topLeft.x),
                          Round(bottomRight.y) - Round(topLeft.y)};
    if (canvas.w <= 0 || canvas.h <= 0) {
        return;
    }
    typesetter_.Fit(world);
    SDL_RenderSetClipRect(renderer_, &canvas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& root : world.roots()) {
        DrawObject(*root);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.DropDeadEntries();
    sprites_.EndFrame();
}

void SceneRenderer::DrawObject(const Object& object) {
    if (object.destroyed() || !object.activeSelf()) {
        return;
    }
    const Vec2 scale = object.WorldScale();
    const SDL_FRect rect = PixelRect(object.WorldPosition(), {object.size.x * std::abs(scale.x),
                                                              object.size.y * std::abs(scale.y)});
    const int flip =
        (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    const auto* button = object.GetComponent<Button>();
    const bool disabled = button && (!button->enabled || !button->clickable);
    for (const auto& component : object.components()) {
        if (!component->enabled) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawImage(*image, rect, static_cast<SDL_RendererFlip>(flip), disabled);
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            DrawText(*text, rect, std::abs(scale.y));
        } else if (const auto* graphic = dynamic_cast<const SkeletonGraphic*>(component.get())) {
            DrawSkeleton(*graphic, object);
        }
    }
    for (const auto& child : object.children()) {
        DrawObject(*child);
    }
}

SDL_FRect SceneRenderer::PixelRect(Vec2 centre, Vec2 canvasSize) const {
    const Vec2 at = world_->CanvasToScreen(centre);
    const float halfWidth = canvasSize.x * scale_ / 2;
    const float halfHeight = canvasSize.y * scale_ / 2;
    const float left = std::round(at.x - halfWidth);
    const float top = std::round(at.y - halfHeight);
    return {left, top, std::round(at.x + halfWidth) - left, std::round(at.y + halfHeight) - top};
}

void SceneRenderer::DrawImage(const Image& image, const SDL_FRect& rect, SDL_RendererFlip flip,
                              bool disabled) {
    if (image.color.a <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const Color tint = disabled ? DisabledTint(image.color) : image.color;
    if (image.sprite.empty()) {
        SDL_SetRenderDrawColor(renderer_, Channel(tint.r), Channel(tint.g), Channel(tint.b),
                               Channel(tint.a));
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    DrawSprite(image.sprite, rect, tint, 0, flip, disabled);
}

void SceneRenderer::DrawSprite(const std::string& sprite, const SDL_FRect& rect, Color tint,
                               double angle, SDL_RendererFlip flip, bool grey) {
    if (rect.w < 1 || rect.h < 1) {
        return;
    }
    const SDL_Color rgb{Channel(tint.r), Channel(tint.g), Channel(tint.b), 255};
    if (const SpriteCache::Picture picture =
            sprites_.Get(sprite, Round(rect.w), Round(rect.h), rgb, grey);
        picture.texture) {
        const Color left = picture.tinted ? Color{1, 1, 1, tint.a} : tint;
        DrawTexture(picture.texture, rect, left, angle, flip, picture.opaque);
    } else if (IsBall(sprite)) {
        const float diameter = std::min(rect.w, rect.h);
        const SDL_FRect disc{rect.x + std::round((rect.w - diameter) / 2),
                             rect.y + std::round((rect.h - diameter) / 2), diameter, diameter};
        DrawTexture(sprites_.Disc(Round(diameter)), disc, BallTint(sprite, tint), 0, SDL_FLIP_NONE);
    } else if (angle == 0) {
        SDL_SetRenderDrawColor(renderer_, Channel(tint.r), Channel(tint.g), Channel(tint.b),
                               Channel(tint.a));
        SDL_RenderFillRectF(renderer_, &rect);
    } else {
        DrawTexture(sprites_.WhitePixel(), rect, tint, angle, flip);
    }
}

void SceneRenderer::DrawTexture(SDL_Texture* texture, const SDL_FRect& rect, Color tint,
                                double angle, SDL_RendererFlip flip, bool opaque) {
    if (!texture) {
        return;
    }
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    // Copying is much cheaper than blending for the software renderer.
    const bool copy = opaque && Channel(tint.a) == 255 && angle == 0;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (angle == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, angle, nullptr, flip);
    }
}

void SceneRenderer::DrawText(const Text& text, const SDL_FRect& box, float scale) {
    if (text.color.a <= 0) {
        return;
    }
    const TextCache::Picture picture =
        texts_.Get(text, Round(text.fontSize * scale * scale_), Round(box.w), Round(box.h));
    if (!picture.texture) {
        return;
    }
    // A text that could not be made small enough is squeezed into its box.
    float width = static_cast<float>(picture.width);
    float height = static_cast<float>(picture.height);
    const float squeeze =
        std::min({1.0f, box.w > 0 ? box.w / width : 1.0f, box.h > 0 ? box.h / height : 1.0f});
    width *= squeeze;
    height *= squeeze;
    float left = box.x + (box.w - width) / 2;
    if (text.align == TextAlign::Left) {
        left = box.x;
    } else if (text.align == TextAlign::Right) {
        left = box.x + box.w - width;
    }
    const SDL_FRect rect{std::round(left), std::round(box.y + (box.h - height) / 2), width, height};
    DrawTexture(picture.texture, rect, text.color, 0, SDL_FLIP_NONE);
}

void SceneRenderer::DrawSkeleton(const SkeletonGraphic& graphic, const Object& object) {
    const Vec2 origin = object.WorldPosition();
    const Vec2 scale = object.WorldScale();
    for (const SkeletonDrawItem& item : graphic.DrawItems()) {
        const Vec2 itemScale{item.scale.x * scale.x, item.scale.y * scale.y};
        const Vec2 centre{origin.x + item.position.x * scale.x,
                          origin.y + item.position.y * scale.y};
        const SDL_FRect rect = PixelRect(
            centre, {item.size.x * std::abs(itemScale.x), item.size.y * std::abs(itemScale.y)});
        const int flip =
            (itemScale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (itemScale.y < 0 ? SDL_FLIP_VERTICAL : 0);
        // The canvas turns counter-clockwise with y up; the screen turns clockwise with y down.
        DrawSprite(item.sprite, rect, item.color, -item.rotationDegrees,
                   static_cast<SDL_RendererFlip>(flip));
    }
}

}  // namespace platform::sdl
