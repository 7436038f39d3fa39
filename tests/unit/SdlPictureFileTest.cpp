/*
 * Checks reading and writing pictures byte by byte, using two small sample files and surfaces
 * painted on the spot. Reading is tested for exact PNG channels, near-exact JPEG colours and a
 * reason given for broken data. Writing is tested by a round trip through a temporary folder, and
 * by a path whose folder does not exist. The pixel checks go through one helper that follows the
 * surface's own row length.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/PictureFile.h"

namespace {

using platform::sdl::DecodePicture;
using platform::sdl::ReadPicture;
using platform::sdl::SurfaceHandle;
using platform::sdl::WritePng;

// The build must define this macro as a string; file names are appended with a leading slash.
const std::string kPictures = FOURFALL_TEST_PICTURES;

// A file that cannot be opened yields an empty string, not an error, so callers check for
// emptiness.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Rows are stepped by pitch because they may be padded: three RGB24 pixels take 9 bytes but a
// 12-byte row, so pixel (1, 1) starts at 12 + 3 = 15. The pointer is valid only as long as the
// surface.
const Uint8* Pixel(const SDL_Surface& surface, int x, int y) {
    return static_cast<const Uint8*>(surface.pixels) + y * surface.pitch +
           x * surface.format->BytesPerPixel;
}

TEST(SdlPictureFile, APngKeepsItsAlphaAndAJpegComesOpaque) {
    // Starts non-empty to prove that a successful read clears an earlier message.
    std::string problem = "stale";
    const SurfaceHandle png =
        ReadPicture(SDL_RWFromFile((kPictures + "/four-pixels.png").c_str(), "rb"), problem);
    ASSERT_TRUE(png) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(png->format->format, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(png->w, 2);
    ASSERT_EQ(png->h, 2);
    // Indexed by row, column, channel. The half-transparent green must stay 255, not 128, and the
    // fully transparent blue must survive, so colours are not multiplied by alpha.
    const Uint8 expected[2][2][4] = {{{255, 0, 0, 255}, {0, 255, 0, 128}},
                                     {{0, 0, 255, 0}, {10, 20, 30, 200}}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(Pixel(*png, x, y)[c], expected[y][x][c])
                    << x << "," << y << " channel " << c;
            }
        }
    }

    const SurfaceHandle jpeg =
        ReadPicture(SDL_RWFromFile((kPictures + "/brick-red.jpg").c_str(), "rb"), problem);
    ASSERT_TRUE(jpeg) << problem;
    EXPECT_EQ(jpeg->format->format, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(jpeg->w, 8);
    ASSERT_EQ(jpeg->h, 8);
    const int brick[3] = {200, 60, 30};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 3; ++c) {
                // JPEG is lossy, so each channel may be off by up to 3.
                EXPECT_LE(std::abs(Pixel(*jpeg, x, y)[c] - brick[c]), 3) << x << "," << y;
            }
        }
    }
}

TEST(SdlPictureFile, BytesThatAreNoWholePictureAreRefusedWithTheReason) {
    const std::string png = Bytes(kPictures + "/four-pixels.png");
    const std::string jpeg = Bytes(kPictures + "/brick-red.jpg");
    // With an empty sample, the cut cases below would merely repeat the "nothing" case.
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "not a picture at all"},
        {"a PNG's signature alone", png.substr(0, 8)},
        {"a PNG cut in its pixels", png.substr(0, png.size() - 20)},
        {"a JPEG cut in its tables", jpeg.substr(0, 120)},
        {"a JPEG's start marker before text", "\xff\xd8 not a picture"},
    };
    for (const auto& bad : cases) {
        std::string problem;
        EXPECT_FALSE(DecodePicture(bad.bytes.data(), bad.bytes.size(), problem)) << bad.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(problem.rfind("is not a picture that can be read (", 0), 0u)
            << bad.what << ": " << problem;
        // Longer than the sentence with empty brackets means that a reason stands between them.
        EXPECT_GT(problem.size(), std::string("is not a picture that can be read ()").size())
            << bad.what;
    }
}

TEST(SdlPictureFile, AWrittenPngReadsBackAsItWasAndAFailedWriteLeavesNoFile) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("fourfall-pictures-" + std::to_string(SDL_GetPerformanceCounter()));
    std::filesystem::create_directories(folder);
    // Three pixels a row: SDL pads RGB24 rows that stb's are not.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32}) {
        SurfaceHandle written(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 0, format));
        ASSERT_TRUE(written);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                SDL_Rect pixel{x, y, 1, 1};
                // Each pixel gets its own colour, so swapped or shifted pixels show: (2, 1)
                // becomes 80, 100, 7 with alpha 160. Mapping to RGB24 drops the alpha.
                SDL_FillRect(written.get(), &pixel,
                             SDL_MapRGBA(written->format, 40 * x, 100 * y, 7, 60 + 50 * x));
            }
        }
        const std::string path = (folder / "written.png").string();
        std::string problem;
        ASSERT_TRUE(WritePng(*written, path, problem)) << problem;
        const SurfaceHandle read = ReadPicture(SDL_RWFromFile(path.c_str(), "rb"), problem);
        ASSERT_TRUE(read) << problem;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // A picture written without alpha must read back opaque.
                const Uint8 alpha = format == SDL_PIXELFORMAT_RGBA32 ? 60 + 50 * x : 255;
                const Uint8 expected[4] = {static_cast<Uint8>(40 * x), static_cast<Uint8>(100 * y),
                                           7, alpha};
                for (int c = 0; c < 4; ++c) {
                    // Four channels are read for both formats, which relies on PNGs being decoded
                    // to four bytes a pixel.
                    EXPECT_EQ(Pixel(*read, x, y)[c], expected[c]) << SDL_GetPixelFormatName(format);
                }
            }
        }
    }

    SurfaceHandle picture(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 0, SDL_PIXELFORMAT_RGB24));
    // The "missing" folder is never created, so the file cannot be opened for writing.
    const auto nowhere = folder / "missing" / "shot.png";
    std::string problem;
    EXPECT_FALSE(WritePng(*picture, nowhere.string(), problem));
    EXPECT_NE(problem, "");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    std::filesystem::remove_all(folder);
}

}  // namespace
