#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace artgen {

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, {0, 0, 0, 0}) {}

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
            float sx = (x + 0.5f - at.x) / scale - 0.5f;
            float sy = (y + 0.5f - at.y) / scale - 0.5f;
            int ix = static_cast<int>(std::floor(sx));
            int iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix;
            float fy = sy - iy;
            Rgba sum{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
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
        float k = a > 0 ? 1 / a : 0;
        bytes.insert(bytes.end(), {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(a)});
    }
    return bytes;
}

namespace {

// Hands the image to `write` as an RGBA32 surface.
template <typename Write>
bool Save(const Image& image, Write write) {
    std::vector<unsigned char> bytes = image.Bytes();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        bytes.data(), image.width(), image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    bool saved = write(surface) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// Fine enough that the soft gradients and the single-pixel stars show no difference.
constexpr int kJpegQuality = 90;

}  // namespace

bool SavePng(const Image& image, const std::string& path) {
    return Save(image, [&](SDL_Surface* surface) { return IMG_SavePNG(surface, path.c_str()); });
}

bool SaveJpeg(const Image& image, const std::string& path) {
    return Save(image, [&](SDL_Surface* surface) {
        return IMG_SaveJPG(surface, path.c_str(), kJpegQuality);
    });
}

}  // namespace artgen
