#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

namespace platform::sdl {

namespace {

// What the shared textures show, for telling drawing calls apart.
constexpr std::uint64_t kWhitePixel = 2;
constexpr std::uint64_t kBold = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kGrey = 0x4000'0000'0000'0000ULL;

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

// A new screen that has not changed for this long (seconds of the world's clock) has come to
// rest: its opening is over, and a moment's pause within it is not taken for the end. Its frames
// may then come a second apart.
constexpr double kSettledSeconds = 0.5;
// One that keeps moving (the game screen's character breathes) is taken to have come to rest
// after this long: by then its opening is long over.
constexpr double kSettledAtTheLatestSeconds = 3;

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const SdlAssetReader& assets,
                             SpriteCache::ReadAhead readAhead)
    : renderer_(renderer),
      probe_(renderer),
      sprites_(renderer, assets, std::move(readAhead)),
      texts_(renderer, assets) {
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A graphics card's buffers may be lost at every swap: unless the probe finds that they are
    // not, the picture is kept in a texture of its own, drawn again where it changed and copied
    // whole to the screen.
    usesPicture_ = !software && SDL_RenderTargetSupported(renderer);
    software_ = software;
}

bool SceneRenderer::SetUpPicture() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (picture_ && width == pictureWidth_ && height == pictureHeight_) {
        return false;
    }
    picture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                     width, height));
    pictureWidth_ = width;
    pictureHeight_ = height;
    if (picture_) {
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
    }
    return true;
}

bool SceneRenderer::Prepare(const World& world) {
    world_ = &world;
    calls_.clear();
    if (world.screenName() != screen_) {
        screen_ = world.screenName();
        screenChanged_ = true;
    }
    const Vec2 topLeft = world.CanvasToScreen({-World::kCanvasWidth / 2, World::kCanvasHeight / 2});
    const Vec2 bottomRight =
        world.CanvasToScreen({World::kCanvasWidth / 2, -World::kCanvasHeight / 2});
    scale_ = (bottomRight.x - topLeft.x) / World::kCanvasWidth;
    canvas_ = {Round(topLeft.x), Round(topLeft.y), Round(bottomRight.x) - Round(topLeft.x),
               Round(bottomRight.y) - Round(topLeft.y)};
    output_ = canvas_;
    if (fillsScreen) {
        output_.x = 0;
        output_.y = 0;
        SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h);
    }
    if (canvas_.w > 0 && canvas_.h > 0) {
        cover_ = nullptr;
        textOverCover_ = false;
        for (const auto& root : world.roots()) {
            FindCover(*root, nullptr);
        }
        hidden_ = cover_ != nullptr;
        if (!cover_ || textOverCover_) {
            // Fitting the texts costs milliseconds the first frame, the splash, would wait for.
            typesetter_.Fit(world);
        }
        sprites_.ResizeAside();
        for (const auto& root : world.roots()) {
            DrawObject(*root, nullptr);
        }
        if (sprites_.FinishResizing()) {
            // Every picture is there now.
            calls_.clear();
            hidden_ = cover_ != nullptr;
            for (const auto& root : world.roots()) {
                DrawObject(*root, nullptr);
            }
        }
    }
    const bool changed = FindDamage();
    const double now = world.time().realTime();
    if (changed) {
        changedAt_ = now;
    }
    if (settling_ && (now - changedAt_ >= kSettledSeconds ||
                      now - settlingSince_ >= kSettledAtTheLatestSeconds)) {
        Settle();
    }
    return changed;
}

void SceneRenderer::Settle() {
    settling_ = false;
    sprites_.ReleaseUnasked();
#ifdef __GLIBC__
    // Loading the screen freed megabytes in the middle of the heap (pictures decoded, files read,
    // the last screen's objects) that glibc keeps for later; the screen may now rest for long.
    malloc_trim(0);
#endif
}

bool SceneRenderer::FindDamage() {
    const bool sameLayout = everDrawn_ && !invalid_ && calls_.size() == drawnCalls_.size() &&
                            SDL_RectEquals(&canvas_, &drawnCanvas_) &&
                            SDL_RectEquals(&output_, &drawnOutput_);
    if (!sameLayout) {
        damage_ = output_;
        whole_ = true;
        return true;
    }
    whole_ = false;
    damage_ = {};
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!Same(calls_[i], drawnCalls_[i])) {
            for (const SDL_Rect& area : {Bounds(calls_[i]), Bounds(drawnCalls_[i])}) {
                SDL_UnionRect(&damage_, &area, &damage_);
            }
        }
    }
    if (!WindowKeeps() && !picture_ && !SDL_RectEmpty(&damage_)) {
        // Nothing keeps the last picture.
        damage_ = output_;
        whole_ = true;
    }
    return !SDL_RectEmpty(&damage_);
}

bool SceneRenderer::Same(const DrawCall& a, const DrawCall& b) {
    return a.texture == b.texture && a.content == b.content && a.rect.x == b.rect.x &&
           a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.angle == b.angle && a.flip == b.flip && a.blend == b.blend;
}

SDL_Rect SceneRenderer::Bounds(const DrawCall& call) {
    // A turned picture stays within the circle through its corners. One pixel more on each side
    // takes in what smoothing spreads.
    const float reach = call.angle == 0 ? 0 : std::hypot(call.rect.w, call.rect.h) / 2;
    const float centreX = call.rect.x + call.rect.w / 2;
    const float centreY = call.rect.y + call.rect.h / 2;
    const float halfWidth = std::max(call.rect.w / 2, reach) + 1;
    const float halfHeight = std::max(call.rect.h / 2, reach) + 1;
    const int left = static_cast<int>(std::floor(centreX - halfWidth));
    const int top = static_cast<int>(std::floor(centreY - halfHeight));
    return {left, top, static_cast<int>(std::ceil(centreX + halfWidth)) - left,
            static_cast<int>(std::ceil(centreY + halfHeight)) - top};
}

void SceneRenderer::Invalidate() {
    invalid_ = true;
    // The window may now swap its buffers another way (full screen, a new device).
    probe_.Restart();
}

bool SceneRenderer::WindowKeeps() const {
    return software_ || (usesPicture_ && probe_.verdict() == BackBufferProbe::Verdict::Kept);
}

void SceneRenderer::BeforePresent() {
    if (usesPicture_) {
        probe_.Mark();
    }
}

void SceneRenderer::AfterPresent() {
    if (!usesPicture_ || probe_.verdict() != BackBufferProbe::Verdict::Unknown) {
        return;
    }
    const BackBufferProbe::Verdict verdict = probe_.Check();
    if (verdict == BackBufferProbe::Verdict::Kept) {
        Log::Info("The window keeps its picture between frames: what changes is drawn in it");
        picture_.reset();
        invalid_ = true;  // the next frame is drawn over the probe's mark
    } else if (verdict == BackBufferProbe::Verdict::NotKept) {
        Log::Info("The window does not keep its picture between frames: a texture keeps it");
    }
}

void SceneRenderer::Render() {
    // Until the probe has its verdict, each frame is drawn whole in the window: right whatever
    // the window keeps, and no texture is made that would not be needed.
    if (usesPicture_ && probe_.verdict() == BackBufferProbe::Verdict::NotKept && SetUpPicture()) {
        whole_ = true;  // a new texture holds nothing yet
        damage_ = output_;
    }
    if (picture_) {
        SDL_SetRenderTarget(renderer_, picture_.get());
    }
    SDL_Rect area = damage_;
    if (whole_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (SDL_IntersectRect(&area, &output_, &area)) {
        // Only what changed is drawn again: the rest of the last picture stays as it was.
        SDL_RenderSetClipRect(renderer_, &area);
        if (!whole_) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &area);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawCall& call : calls_) {
            const SDL_Rect bounds = Bounds(call);
            if (!whole_ && !SDL_HasIntersection(&bounds, &area)) {
                continue;
            }
            if (!call.texture) {
                SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b,
                                       call.color.a);
                SDL_RenderFillRectF(renderer_, &call.rect);
                continue;
            }
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.color.a);
            SDL_SetTextureBlendMode(call.texture,
                                    call.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            if (call.angle == 0 && call.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer_, call.texture, nullptr, &call.rect);
            } else {
                SDL_RenderCopyExF(renderer_, call.texture, nullptr, &call.rect, call.angle, nullptr,
                                  call.flip);
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (picture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, picture_.get(), nullptr, nullptr);
    }
    drawnCalls_ = calls_;
    drawnCanvas_ = canvas_;
    drawnOutput_ = output_;
    everDrawn_ = true;
    invalid_ = false;
    // The caches let go of what was not drawn only once the calls that use it are done.
    texts_.DropDeadEntries();
    sprites_.EndFrame();
    if (screenChanged_) {
        screenChanged_ = false;
        settling_ = true;
        settlingSince_ = world_->time().realTime();
        sprites_.ReleaseUndrawn();
    }
}

SceneRenderer::Placement SceneRenderer::PlacementOf(const Object& object, const Placement* parent) {
    const Vec3& local = object.localPosition;
    const Vec2 position = parent ? Vec2{parent->position.x + local.x * parent->scale.x,
                                        parent->position.y + local.y * parent->scale.y}
                                 : Vec2{local.x, local.y};
    return {position, object.WorldScale()};
}

void SceneRenderer::FindCover(const Object& object, const Placement* parent) {
    if (object.destroyed() || !object.activeSelf()) {
        return;
    }
    const Placement placement = PlacementOf(object, parent);
    if (const auto* image = object.GetComponent<Image>();
        image && image->enabled && Channel(image->color.a) == 255) {
        const Vec2 scale = placement.scale;
        const SDL_FRect rect = PixelRect(placement.position, {object.size.x * std::abs(scale.x),
                                                              object.size.y * std::abs(scale.y)});
        if (rect.x <= canvas_.x && rect.y <= canvas_.y &&
            rect.x + rect.w >= canvas_.x + canvas_.w && rect.y + rect.h >= canvas_.y + canvas_.h &&
            (image->sprite.empty() || sprites_.IsOpaque(image->sprite))) {
            cover_ = &object;
            textOverCover_ = false;
        }
    }
    if (const auto* text = object.GetComponent<Text>(); text && text->enabled && cover_) {
        textOverCover_ = true;
    }
    for (const auto& child : object.children()) {
        FindCover(*child, &placement);
    }
}

void SceneRenderer::DrawObject(const Object& object, const Placement* parent) {
    if (object.destroyed() || !object.activeSelf()) {
        return;
    }
    if (&object == cover_) {
        hidden_ = false;
    }
    const Placement placement = PlacementOf(object, parent);
    const Vec2 scale = placement.scale;
    const SDL_FRect rect = PixelRect(
        placement.position, {object.size.x * std::abs(scale.x), object.size.y * std::abs(scale.y)});
    const int flip =
        (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    const auto* button = object.GetComponent<Button>();
    const bool disabled = button && (!button->enabled || button->LooksDimmed());
    for (const auto& component : object.components()) {
        if (!component->enabled || hidden_) {
            continue;
        }
        if (const auto* image = component->As<Image>()) {
            DrawImage(*image, Bleed(rect, !image->sprite.empty()),
                      static_cast<SDL_RendererFlip>(flip), disabled);
        } else if (const auto* text = component->As<Text>()) {
            DrawText(*text, rect, std::abs(scale.y));
        } else if (const auto* graphic = component->As<SkeletonGraphic>()) {
            DrawSkeleton(*graphic, placement);
        }
    }
    for (const auto& child : object.children()) {
        DrawObject(*child, &placement);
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

SDL_FRect SceneRenderer::Bleed(const SDL_FRect& rect, bool picture) const {
    const bool coversCanvas = rect.x <= canvas_.x && rect.y <= canvas_.y &&
                              rect.x + rect.w >= canvas_.x + canvas_.w &&
                              rect.y + rect.h >= canvas_.y + canvas_.h;
    if (!fillsScreen || !coversCanvas || SDL_RectEquals(&canvas_, &output_)) {
        return rect;
    }
    const auto output = [this] {
        return SDL_FRect{static_cast<float>(output_.x), static_cast<float>(output_.y),
                         static_cast<float>(output_.w), static_cast<float>(output_.h)};
    };
    if (!picture) {
        return output();
    }
    const float grow =
        std::max(static_cast<float>(output_.w) / rect.w, static_cast<float>(output_.h) / rect.h);
    const float width = std::round(rect.w * grow);
    const float height = std::round(rect.h * grow);
    return {std::round(output_.x + (output_.w - width) / 2),
            std::round(output_.y + (output_.h - height) / 2), width, height};
}

void SceneRenderer::DrawImage(const Image& image, const SDL_FRect& rect, SDL_RendererFlip flip,
                              bool disabled) {
    if (image.color.a <= 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const Color tint = disabled ? DisabledTint(image.color) : image.color;
    if (image.sprite.empty()) {
        FillRect(rect, tint);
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
    const SpriteCache::Picture picture =
        sprites_.Get(sprite, Round(rect.w), Round(rect.h), rgb, grey);
    if (picture.pending) {
        return;  // drawn once it is resized
    }
    if (picture.texture) {
        const Color left = picture.tinted ? Color{1, 1, 1, tint.a} : tint;
        DrawTexture(picture.texture, std::hash<std::string>{}(sprite) ^ (grey ? kGrey : 0), rect,
                    left, angle, flip, picture.opaque);
    } else if (angle == 0) {
        FillRect(rect, tint);
    } else {
        DrawTexture(sprites_.WhitePixel(), kWhitePixel, rect, tint, angle, flip);
    }
}

void SceneRenderer::DrawTexture(SDL_Texture* texture, std::uint64_t content, const SDL_FRect& rect,
                                Color tint, double angle, SDL_RendererFlip flip, bool opaque) {
    if (!texture) {
        return;
    }
    if (angle != 0) {
        // Turned no finer than its corners can show: a slowly swinging arm is drawn again only
        // when its picture moves by half a pixel.
        const double radius = std::hypot(rect.w, rect.h) / 2;
        const double step = radius > 1 ? 0.5 / radius * 180 / M_PI : 1;
        angle = std::round(angle / step) * step;
    }
    DrawCall call;
    call.texture = texture;
    call.content = content;
    call.rect = rect;
    call.color = {Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    call.angle = angle;
    call.flip = flip;
    // Copying is much cheaper than blending for the software renderer.
    call.blend = !(opaque && call.color.a == 255 && angle == 0);
    calls_.push_back(call);
}

void SceneRenderer::FillRect(const SDL_FRect& rect, Color color) {
    DrawCall call;
    call.rect = rect;
    call.color = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    calls_.push_back(call);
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
    const std::uint64_t content = std::hash<std::string>{}(text.text()) ^
                                  (std::uint64_t(picture.width) << 32 | unsigned(picture.height)) ^
                                  (text.bold ? kBold : 0);
    DrawTexture(picture.texture, content, rect, text.color, 0, SDL_FLIP_NONE);
}

void SceneRenderer::DrawSkeleton(const SkeletonGraphic& graphic, const Placement& placement) {
    const Vec2 origin = placement.position;
    const Vec2 scale = placement.scale;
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
