#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SurfaceScaling.h"

namespace {

using platform::sdl::ScaleSurface;
using platform::sdl::SurfaceHandle;

struct Rgba {
    int r, g, b, a;
};

SurfaceHandle Picture(int width, int height, const std::vector<Rgba>& pixels) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int i = 0; i < width * height; ++i) {
        Uint8* p =
            static_cast<Uint8*>(surface->pixels) + (i / width) * surface->pitch + (i % width) * 4;
        p[0] = static_cast<Uint8>(pixels[i].r);
        p[1] = static_cast<Uint8>(pixels[i].g);
        p[2] = static_cast<Uint8>(pixels[i].b);
        p[3] = static_cast<Uint8>(pixels[i].a);
    }
    return surface;
}

std::vector<Rgba> Pixels(const SDL_Surface& surface) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
            pixels.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    return pixels;
}

TEST(SurfaceScaling, EachPixelAveragesWhatItCovers) {
    const Rgba k{0, 0, 0, 255};
    const Rgba w{255, 255, 255, 255};
    struct Case {
        const char* name;
        int width, height;
        std::vector<Rgba> source;
        int toWidth, toHeight;
        std::vector<Rgba> expected;
    };
    const Case cases[] = {
        {"halved checker",
         4,
         2,
         {k, w, k, w, w, k, w, k},
         2,
         1,
         {{128, 128, 128, 255}, {128, 128, 128, 255}}},
        {"two thirds",
         3,
         1,
         {{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}},
         2,
         1,
         {{30, 30, 30, 255}, {150, 150, 150, 255}}},
        {"enlarged", 1, 1, {{10, 20, 30, 255}}, 3, 2, std::vector<Rgba>(6, {10, 20, 30, 255})},
        // A clear pixel gives no colour of its own: the edge of a ball stays the ball's colour.
        {"transparent beside opaque",
         2,
         1,
         {{255, 0, 0, 0}, {0, 0, 255, 255}},
         1,
         1,
         {{0, 0, 255, 128}}},
        {"all transparent", 2, 1, {{255, 0, 0, 0}, {0, 255, 0, 0}}, 1, 1, {{0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SurfaceHandle source = Picture(c.width, c.height, c.source);
        SurfaceHandle scaled = ScaleSurface(*source, c.toWidth, c.toHeight);
        ASSERT_TRUE(scaled) << c.name;
        ASSERT_EQ(scaled->w, c.toWidth);
        ASSERT_EQ(scaled->h, c.toHeight);
        const std::vector<Rgba> got = Pixels(*scaled);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].r, c.expected[i].r, 1) << c.name << " pixel " << i;
            EXPECT_NEAR(got[i].g, c.expected[i].g, 1) << c.name << " pixel " << i;
            EXPECT_NEAR(got[i].b, c.expected[i].b, 1) << c.name << " pixel " << i;
            EXPECT_NEAR(got[i].a, c.expected[i].a, 1) << c.name << " pixel " << i;
        }
    }
    SurfaceHandle source = Picture(1, 1, {k});
    EXPECT_FALSE(ScaleSurface(*source, 0, 5));
}

}  // namespace
