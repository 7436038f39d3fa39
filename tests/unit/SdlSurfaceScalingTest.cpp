/*
 * Builds pictures in memory, scales them with ScaleSurface and compares the results pixel by
 * pixel. Picture turns a list of colours into an RGBA surface, and Pixels reads a scaled surface
 * back through its own format, so the comparisons don't depend on the byte layout ScaleSurface
 * picks. The expected colours come from three sources: results worked out by hand, the same
 * picture scaled from another format, and Covered, which computes a pixel straight from the areas
 * that overlap it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/sdl/SurfaceScaling.h"

namespace {

using platform::sdl::ScaleSurface;
using platform::sdl::SurfaceHandle;

// Channels run from 0 to 255 but are held as int, so they print as numbers in failure messages and
// can be subtracted without wrapping.
struct Rgba {
    int r, g, b, a;
};

// Takes the pixels row by row from the top left, and needs at least width * height of them.
SurfaceHandle Picture(int width, int height, const std::vector<Rgba>& pixels) {
    SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    for (int i = 0; i < width * height; ++i) {
        // Rows are stepped by pitch, not by width * 4, because SDL may pad them. In a picture 4
        // wide, i = 5 is row 1, column 1, so its bytes start at pitch + 4.
        Uint8* p =
            static_cast<Uint8*>(surface->pixels) + (i / width) * surface->pitch + (i % width) * 4;
        // RGBA32 names the order of the bytes in memory, red first, on little-endian and
        // big-endian machines alike.
        p[0] = static_cast<Uint8>(pixels[i].r);
        p[1] = static_cast<Uint8>(pixels[i].g);
        p[2] = static_cast<Uint8>(pixels[i].b);
        p[3] = static_cast<Uint8>(pixels[i].a);
    }
    return surface;
}

// The pixels of a 32-bit picture of any layout.
std::vector<Rgba> Pixels(const SDL_Surface& surface) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
            Uint32 pixel;
            // SDL_GetRGBA wants the pixel as one native integer. Copying the bytes avoids reading
            // them through a pointer of another type.
            SDL_memcpy(&pixel, p, sizeof pixel);
            Uint8 r, g, b, a;
            // For a format without an alpha channel SDL reports 255 here, which the check of
            // three-byte pictures relies on.
            SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
            pixels.push_back({r, g, b, a});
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
    // In the checker a new pixel covers two black and two white pixels: 510 / 4 = 127.5, about
    // 128. At two thirds it covers one and a half: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) /
    // 1.5 = 150. Beside a clear pixel the alpha is halved to 128, while the blue stays at 255
    // because colours are weighed by opacity.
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
        // The handle is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(scaled) << c.name;
        // The size is settled before the loop, which indexes the expected pixels by the number of
        // pixels that came out.
        ASSERT_EQ(scaled->w, c.toWidth);
        ASSERT_EQ(scaled->h, c.toHeight);
        const std::vector<Rgba> got = Pixels(*scaled);
        for (std::size_t i = 0; i < got.size(); ++i) {
            // A difference of one leaves room for rounding, as with 127.5 in the checker.
            EXPECT_NEAR(got[i].r, c.expected[i].r, 1) << c.name << " pixel " << i;
            EXPECT_NEAR(got[i].g, c.expected[i].g, 1) << c.name << " pixel " << i;
            EXPECT_NEAR(got[i].b, c.expected[i].b, 1) << c.name << " pixel " << i;
            EXPECT_NEAR(got[i].a, c.expected[i].a, 1) << c.name << " pixel " << i;
        }
    }
    SurfaceHandle source = Picture(1, 1, {k});
    // A width of zero gives an empty handle rather than an empty picture.
    EXPECT_FALSE(ScaleSurface(*source, 0, 5));
}

// A JPEG comes in three bytes a pixel and is scaled as it comes, as if each pixel were opaque, into
// the layout windows draw in.
TEST(SurfaceScaling, ThreeBytePicturesScaleAsTheirOpaqueCopies) {
    std::vector<Rgba> pixels;
    for (int i = 0; i < 7 * 5; ++i) {
        // The three factors differ, so swapped channels would show. Alpha is 255 throughout, so
        // dropping it in the conversion to RGB24 loses nothing.
        pixels.push_back({i * 7 % 256, i * 13 % 256, i * 29 % 256, 255});
    }
    SurfaceHandle rgba = Picture(7, 5, pixels);
    // Seven pixels of three bytes fill 21 bytes, not a multiple of four, so this width also tries
    // rows that SDL pads.
    SurfaceHandle rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
    ASSERT_TRUE(rgb);
    // One size smaller, one equal and one larger than the 7x5 source.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{7, 5}, std::pair{11, 9}}) {
        SurfaceHandle fromRgba = ScaleSurface(*rgba, width, height);
        SurfaceHandle fromRgb = ScaleSurface(*rgb, width, height);
        ASSERT_TRUE(fromRgba && fromRgb);
        EXPECT_EQ(fromRgb->format->format, SDL_PIXELFORMAT_XRGB8888);
        const std::vector<Rgba> want = Pixels(*fromRgba);
        const std::vector<Rgba> got = Pixels(*fromRgb);
        for (std::size_t i = 0; i < got.size(); ++i) {
            // No tolerance here: both formats have to round the same way.
            EXPECT_EQ(got[i].r, want[i].r) << width << "x" << height << " pixel " << i;
            EXPECT_EQ(got[i].g, want[i].g) << width << "x" << height << " pixel " << i;
            EXPECT_EQ(got[i].b, want[i].b) << width << "x" << height << " pixel " << i;
            EXPECT_EQ(got[i].a, 255) << width << "x" << height << " pixel " << i;
        }
    }
}

// What a new pixel is, worked out directly: the source pixels under it, each weighed by how much
// of it lies under the new pixel and by its opacity.
Rgba Covered(const std::vector<Rgba>& pixels, int width, int height, int toWidth, int toHeight,
             int x, int y) {
    // Source pixels per new pixel. From 360 to 300 the step is 1.2, so new pixel 1 spans 1.2 to
    // 2.4 and takes 0.8 of source pixel 1 and 0.4 of source pixel 2.
    const double stepX = static_cast<double>(width) / toWidth;
    const double stepY = static_cast<double>(height) / toHeight;
    double r = 0, g = 0, b = 0, a = 0, area = 0;
    // The test against height keeps the index in range should rounding put the end of the last row
    // slightly past the picture.
    for (int sy = static_cast<int>(y * stepY); sy < height && sy < (y + 1) * stepY; ++sy) {
        const double down = std::min(sy + 1.0, (y + 1) * stepY) - std::max<double>(sy, y * stepY);
        for (int sx = static_cast<int>(x * stepX); sx < width && sx < (x + 1) * stepX; ++sx) {
            const double across =
                std::min(sx + 1.0, (x + 1) * stepX) - std::max<double>(sx, x * stepX);
            const Rgba& p = pixels[sy * width + sx];
            // Opacity goes into the weight of the colours, whereas area below sums the bare
            // overlap. Dividing a by area therefore averages the alpha over clear pixels too.
            const double weight = across * down * p.a;
            r += p.r * weight;
            g += p.g * weight;
            b += p.b * weight;
            a += weight;
            area += across * down;
        }
    }
    // Where the covered pixels are wholly clear there is no weight to divide by, and the result is
    // zero in the four channels.
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    return {static_cast<int>(r / a + 0.5), static_cast<int>(g / a + 0.5),
            static_cast<int>(b / a + 0.5), static_cast<int>(a / area + 0.5)};
}

// A picture the size of a screen is scaled in bands side by side: every row, those where the
// bands meet too, comes out as the pixels under it make it.
TEST(SurfaceScaling, ScreenSizedPicturesScaleAlikeInEveryBand) {
    const int width = 360;
    const int height = 720;
    std::vector<Rgba> pixels;
    for (int i = 0; i < width * height; ++i) {
        // One row down adds 360 to i, which shifts red by 109 modulo 251, so a band that read from
        // the wrong row would stand out. Alpha stays between 159 and 255, so no pixel is clear.
        pixels.push_back({i % 251, i / width % 256, (i * 7) % 253, 255 - i % 97});
    }
    SurfaceHandle source = Picture(width, height, pixels);
    for (const auto& [toWidth, toHeight] : {std::pair{300, 600}, std::pair{540, 1080}}) {
        SurfaceHandle scaled = ScaleSurface(*source, toWidth, toHeight);
        ASSERT_TRUE(scaled);
        const std::vector<Rgba> got = Pixels(*scaled);
        int wrong = 0;
        for (int y = 0; y < toHeight; ++y) {
            for (int x = 0; x < toWidth; ++x) {
                const Rgba want = Covered(pixels, width, height, toWidth, toHeight, x, y);
                const Rgba& p = got[y * toWidth + x];
                const bool near = std::abs(p.r - want.r) <= 1 && std::abs(p.g - want.g) <= 1 &&
                                  std::abs(p.b - want.b) <= 1 && std::abs(p.a - want.a) <= 1;
                // Counts the wrong pixels but reports the first five of a size, so that a broken
                // band doesn't flood the output.
                if (!near && ++wrong <= 5) {
                    ADD_FAILURE() << toWidth << "x" << toHeight << ": pixel " << x << "," << y
                                  << " is " << p.r << " " << p.g << " " << p.b << " " << p.a
                                  << ", not " << want.r << " " << want.g << " " << want.b << " "
                                  << want.a;
                }
            }
        }
    }
}

}  // namespace
