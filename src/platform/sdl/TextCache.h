#pragma once

#include <SDL.h>

#include <unordered_map>

#include "platform/Ref.h"
#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typesetter.h"

namespace platform::sdl {

// The pictures of the texts on screen, in DejaVu Sans ("fonts/DejaVuSans.ttf" and its bold
// face). A text is rendered once, in white, and tinted when drawn; it is rendered again only when
// its words, its font size, its weight, its alignment or its box change. It also measures texts
// for the type setter, in pixels of the size asked for.
class TextCache : public TextMeasure {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, const SdlAssetReader& assets);
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The widget's text at `pixelSize`, wrapped to `boxWidth` and made smaller until it fits the
    // box (a side of 0 does not limit). An empty picture when there is nothing to draw.
    Picture Get(const Text& text, int pixelSize, int boxWidth, int boxHeight);
    Vec2 Measure(const Text& text, float size, float wrapWidth) override;
    // Forgets the pictures of widgets that no longer exist.
    void DropDeadEntries();

    // How many times a text was rendered, for tests and benchmarks.
    int renders() const { return renders_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<const Text> widget;
        unsigned revision = 0;
        int pixelSize = 0;
        bool bold = false;
        TextAlign align = TextAlign::Centre;
        int boxWidth = 0;
        int boxHeight = 0;
        TextureHandle texture;
        int width = 0;
        int height = 0;
    };

    TTF_Font* Font(bool bold);
    void Render(const Text& text, Entry& entry);

    SDL_Renderer* renderer_;
    const SdlAssetReader& assets_;
    bool ttfReady_ = false;
    FontHandle regular_;
    FontHandle bold_;
    bool fontMissingReported_ = false;
    std::unordered_map<const Text*, Entry> entries_;
    int renders_ = 0;
};

}  // namespace platform::sdl
