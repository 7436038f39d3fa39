/*
 * Turns text widgets into white textures at a given pixel size and box, and measures texts before
 * they are laid out. Get looks a widget up by its address and calls Render only when something the
 * picture depends on has changed; otherwise the kept texture is handed back. Render and Measure
 * share the two fonts that Font opens on first use, and each sets the size it needs before using
 * one, so neither relies on what the other left behind. DropDeadEntries lets go of the textures
 * whose widgets are gone.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform::sdl {

namespace {

// Smaller than this a text is no longer worth reading; it is drawn squeezed instead.
constexpr int kSmallestPixelSize = 6;
// Bounds how often one text is drawn again; after the last attempt the picture may still be larger
// than its box.
constexpr int kFittingAttempts = 6;

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const SdlAssetReader& assets)
    : renderer_(renderer), assets_(assets) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::Error(std::string("Texts cannot be drawn: ") + TTF_GetError());
    }
}

// The fonts must be closed before TTF_Quit, and members would only be destroyed after this body,
// so they are let go by hand.
TextCache::~TextCache() {
    entries_.clear();
    regular_.reset();
    bold_.reset();
    if (ttfReady_) {
        TTF_Quit();
    }
}

TTF_Font* TextCache::Font(bool bold) {
    FontHandle& font = bold ? bold_ : regular_;
    if (!font && ttfReady_) {
        const char* path = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
        std::string problem;
        if (SDL_RWops* file = assets_.Open(path, problem)) {
            // The 1 hands the file over to SDL_ttf, which closes it even on failure. The 40 is
            // only a starting size, replaced before each use.
            font.reset(TTF_OpenFontRW(file, 1, 40));
            problem =
                font ? "" : std::string("is not a font that can be read (") + TTF_GetError() + ")";
        }
        // One flag serves both weights, so only the first failure is logged, though a font that
        // failed is tried again at the next call.
        if (!font && !fontMissingReported_) {
            fontMissingReported_ = true;
            Log::Error(std::string("Texts cannot be drawn: the font ") + path + " " + problem);
        }
    }
    return font.get();
}

TextCache::Picture TextCache::Get(const Text& text, int pixelSize, int boxWidth, int boxHeight) {
    if (text.text().empty() || pixelSize <= 0) {
        return {};
    }
    Entry& entry = entries_[&text];
    // A widget made where a destroyed one lived finds that one's entry: the handle tells.
    const bool stale = entry.widget.get() != &text || entry.revision != text.revision() ||
                       entry.pixelSize != pixelSize || entry.bold != text.bold ||
                       entry.align != text.align || entry.boxWidth != boxWidth ||
                       entry.boxHeight != boxHeight;
    if (stale) {
        // The entry is brought up to date before drawing, so a text that fails to draw stays
        // empty, and is not tried again until one of these values changes.
        entry.widget = &text;
        entry.revision = text.revision();
        entry.pixelSize = pixelSize;
        entry.bold = text.bold;
        entry.align = text.align;
        entry.boxWidth = boxWidth;
        entry.boxHeight = boxHeight;
        Render(text, entry);
    }
    return {entry.texture.get(), entry.width, entry.height};
}

void TextCache::Render(const Text& text, Entry& entry) {
    entry.texture.reset();
    entry.width = entry.height = 0;
    TTF_Font* font = Font(text.bold);
    if (!font) {
        return;
    }
    ++renders_;
    TTF_SetFontWrappedAlign(font, WrappedAlign(text.align));
    const SDL_Color white{255, 255, 255, 255};
    int size = entry.pixelSize;
    SurfaceHandle surface;
    for (int attempt = 0; attempt < kFittingAttempts; ++attempt) {
        TTF_SetFontSize(font, size);
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, text.text().c_str(), white,
                                                     static_cast<Uint32>(entry.boxWidth)));
        if (!surface) {
            Log::Warning("The text '" + text.text() + "' could not be drawn: " + TTF_GetError());
            return;
        }
        // The tighter side decides: at size 40, a picture 300 wide and 50 high in a 200 x 100 box
        // gives a fit of 0.67, and the next attempt uses size 26.
        float fit = 1;
        if (entry.boxWidth > 0 && surface->w > entry.boxWidth) {
            fit = std::min(fit, static_cast<float>(entry.boxWidth) / surface->w);
        }
        if (entry.boxHeight > 0 && surface->h > entry.boxHeight) {
            fit = std::min(fit, static_cast<float>(entry.boxHeight) / surface->h);
        }
        if (fit >= 1 || size <= kSmallestPixelSize) {
            break;
        }
        // Taking at least one pixel off makes every attempt smaller, even if the fit rounds to
        // almost 1.
        size = std::max(kSmallestPixelSize, std::min(size - 1, static_cast<int>(size * fit)));
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (entry.texture) {
        entry.width = surface->w;
        entry.height = surface->h;
    }
}

Vec2 TextCache::Measure(const Text& text, float size, float wrapWidth) {
    TTF_Font* font = Font(text.bold);
    const int pixels = static_cast<int>(std::lround(size));
    if (!font || text.text().empty() || pixels <= 0) {
        return {};
    }
    TTF_SetFontSize(font, pixels);
    // A wrap of 0 breaks lines only at newlines; a negative width is treated the same way.
    const long wrap = std::max(0L, std::lround(wrapWidth));
    // A text of one line that needs no wrapping comes out as wide and high as SDL_ttf measures
    // it: only one that wraps is drawn to learn its size.
    int width = 0;
    int height = 0;
    if (text.text().find('\n') == std::string::npos &&
        TTF_SizeUTF8(font, text.text().c_str(), &width, &height) == 0 &&
        (wrap == 0 || width <= wrap)) {
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    const SDL_Color white{255, 255, 255, 255};
    const SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(font, text.text().c_str(), white,
                                                               static_cast<Uint32>(wrap)));
    if (!surface) {
        return {};
    }
    return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
}

void TextCache::DropDeadEntries() {
    std::erase_if(entries_, [](const auto& item) { return !item.second.widget; });
}

}  // namespace platform::sdl
