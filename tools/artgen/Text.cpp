/*
 * Renders text into images through SDL_ttf, using one font path shared by the whole program.
 * OpenFont has to succeed first, since it stores the path that Render reopens at the wanted size
 * on each call. Outlined text is two renders laid over each other.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace artgen {

namespace {

std::string& FontPath() {
    static std::string path;
    return path;
}

// Copies an SDL surface into a new image, premultiplying its colours.
Image FromSurface(SDL_Surface* surface) {
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine. The copy is freed
    // here; the surface passed in stays the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since they may be padded beyond four bytes per pixel.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            float a = row[x * 4 + 3] / 255.0f;
            image.Put(x, y,
                      {row[x * 4] / 255.0f * a, row[x * 4 + 1] / 255.0f * a,
                       row[x * 4 + 2] / 255.0f * a, a});
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

Image Render(const std::string& text, int pixels, Rgba color, int outline) {
    TTF_Font* font = TTF_OpenFont(FontPath().c_str(), pixels);
    if (!font) {
        std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        // Failures yield a 1 by 1 image, so callers always get something they can draw.
        return Image(1, 1);
    }
    TTF_SetFontOutline(font, outline);
    // Clamping comes first because converting an out-of-range float to Uint8 is undefined;
    // fractions are cut off, so 0.5 becomes 127.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
    SDL_Surface* surface = TTF_RenderUTF8_Blended(
        font, text.c_str(), SDL_Color{byte(color.r), byte(color.g), byte(color.b), 255});
    TTF_CloseFont(font);
    if (!surface) {
        return Image(1, 1);
    }
    Image image = FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace

bool OpenFont(const std::string& path) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return false;
    }
    // This open is only a test, at an arbitrary size. The path is stored after it succeeds, so a
    // failed call leaves the earlier font in use.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
    if (!font) {
        return false;
    }
    TTF_CloseFont(font);
    FontPath() = path;
    return true;
}

Image TextImage(const std::string& text, int pixels, Rgba color, int outline, Rgba outlineColor) {
    Image fill = Render(text, pixels, color, 0);
    if (outline <= 0) {
        return fill;
    }
    // The outlined glyphs are larger by the outline on every side; the fill goes on top.
    Image image = Render(text, pixels, outlineColor, outline);
    image.Draw(fill, {static_cast<float>(outline), static_cast<float>(outline)});
    return image;
}

}  // namespace artgen
