/*
 * Holds a picture as premultiplied float pixels, composites shapes and other images onto it, and
 * encodes the result as PNG or JPEG. Fill turns a shape's distance into coverage and passes it to
 * Blend, while Draw resamples another image and composites it directly. Later calls paint over
 * earlier ones, so shadows and outlines have to come first. Saving goes through Bytes, which
 * undoes the premultiplication, then an encoder that writes to memory, and only then the file.
 */
#include "Image.h"

#include <zlib.h>

#include <cstdlib>

// stb's own compression makes PNG files a third larger than zlib's best does.
static unsigned char* ZlibCompress(unsigned char* data, int size, int* compressedSize, int) {
    // compressBound gives the worst-case size, so the output always fits. compress2 reads `room`
    // as the capacity and overwrites it with the size actually used.
    uLongf room = compressBound(static_cast<uLong>(size));
    auto* compressed = static_cast<unsigned char*>(std::malloc(room));
    if (!compressed ||
        compress2(compressed, &room, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(compressed);
        return nullptr;
    }
    *compressedSize = static_cast<int>(room);
    // The buffer comes from malloc because stb takes it over and releases it with free. A null
    // result makes the PNG writer return 0, which Save reports.
    return compressed;
}

// These macros only work when defined before the include, since the header reads them as it is
// expanded.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace artgen {

// The cast makes the product a size_t, so a large picture does not overflow int. The zeros are
// spelled out because a default Rgba has an alpha of 1, and a new image must start transparent.
Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, {0, 0, 0, 0}) {}

// Takes a straight-alpha colour and premultiplies it by `a` on the way in. White at half coverage
// over opaque black gives 0.5 in each colour channel and keeps alpha at 1. There is no bounds
// check, so the caller must clip, as Fill does.
void Image::Blend(int x, int y, Rgba color, float coverage) {
    float a = color.a * coverage;
    if (a <= 0) {
        return;
    }
    Rgba& d = pixels_[y * width_ + x];
    d.r = color.r * a + d.r * (1 - a);
    d.g = color.g * a + d.g * (1 - a);
    d.b = color.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Image::Fill(const Shape& shape, const Paint& paint, float softness) {
    const float reach = softness + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top - reach)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.right + reach)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.bottom + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vec p{x + 0.5f, y + 0.5f};
            float d = shape.distance(p);
            // Distance is negative inside the shape. Coverage falls from 1 at half of `softness`
            // inside the edge to 0 at half outside, so `softness` must be above 0. With 8, a point
            // 2 pixels outside gets 0.25, which the curve below eases to about 0.16.
            float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
            if (softness > 1) {
                coverage = coverage * coverage * (3 - 2 * coverage);
            }
            if (coverage > 0) {
                Blend(x, y, paint(p), coverage);
            }
        }
    }
}

void Image::Shadow(const Shape& shape, Vec offset, float blur, float opacity) {
    Fill(Move(shape, offset), Rgba{0, 0, 0, opacity}, blur);
}

void Image::Draw(const Image& other, Vec at, float scale, float opacity) {
    // Bilinear sampling of the premultiplied source.
    const int x0 = std::max(0, static_cast<int>(std::floor(at.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(at.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(at.x + other.width_ * scale)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(at.y + other.height_ * scale)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Pixel centres lie at half units, hence adding 0.5 before the scaling and taking it
            // off after. At scale 1 and a whole-numbered `at`, the fractions are 0 and pixels are
            // copied unchanged.
            float sx = (x + 0.5f - at.x) / scale - 0.5f;
            float sy = (y + 0.5f - at.y) / scale - 0.5f;
            int ix = static_cast<int>(std::floor(sx));
            int iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix;
            float fy = sy - iy;
            Rgba sum{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of `k` picks the column and bit 1 the row of the four neighbours. Those
                // outside the source are skipped without rescaling the other weights, so they
                // count as transparent and the border fades out.
                int px = ix + (k & 1);
                int py = iy + (k >> 1);
                if (px < 0 || py < 0 || px >= other.width_ || py >= other.height_) {
                    continue;
                }
                float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                Rgba s = other.At(px, py);
                sum = {sum.r + s.r * w, sum.g + s.g * w, sum.b + s.b * w, sum.a + s.a * w};
            }
            float a = sum.a * opacity;
            if (a <= 0) {
                continue;
            }
            Rgba& d = pixels_[y * width_ + x];
            // The sum is already premultiplied, so it is scaled by `opacity` alone; multiplying by
            // `a`, as Blend does, would apply the alpha twice.
            d.r = sum.r * opacity + d.r * (1 - a);
            d.g = sum.g * opacity + d.g * (1 - a);
            d.b = sum.b * opacity + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

void Image::DrawCentred(const Image& other, Vec centre, float size, float opacity) {
    float scale = size / other.width_;
    Draw(other, {centre.x - other.width_ * scale / 2, centre.y - other.height_ * scale / 2}, scale,
         opacity);
}

std::vector<unsigned char> Image::Bytes() const {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * 4);
    auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (const Rgba& p : pixels_) {
        float a = std::clamp(p.a, 0.0f, 1.0f);
        // A fully transparent pixel has no colour to recover, and 0 avoids dividing by zero.
        // Otherwise a stored 0.25 at alpha 0.5 becomes 0.5, written as 128.
        float k = a > 0 ? 1 / a : 0;
        bytes.insert(bytes.end(), {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(a)});
    }
    return bytes;
}

namespace {

// Fine enough that the soft gradients and the single-pixel stars show no difference.
constexpr int kJpegQuality = 90;

// Writes what `encode` makes of the image's bytes to `path`.
template <typename Encode>
bool Save(const Image& image, const std::string& path, std::string& problem, Encode encode) {
    const std::vector<unsigned char> bytes = image.Bytes();
    std::string file;
    // It captures nothing, so it converts to the plain function pointer stb expects; the string
    // travels through `to`.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    if (encode(append, &file, bytes.data()) == 0) {
        problem = "out of memory";
        return false;
    }
    // The file is opened only after encoding has succeeded, so a failed encode leaves an existing
    // file as it was.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails at the last
    // moment, as well as a failed open.
    out.close();
    if (!out) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path, std::string& problem) {
    return Save(image, path, problem, [&](stbi_write_func* write, void* to, const void* bytes) {
        return stbi_write_png_to_func(write, to, image.width(), image.height(), 4, bytes,
                                      image.width() * 4);
    });
}

bool SaveJpeg(const Image& image, const std::string& path, std::string& problem) {
    // JPEG has no alpha channel, so the encoder drops the fourth byte of each pixel.
    return Save(image, path, problem, [&](stbi_write_func* write, void* to, const void* bytes) {
        return stbi_write_jpg_to_func(write, to, image.width(), image.height(), 4, bytes,
                                      kJpegQuality);
    });
}

}  // namespace artgen
