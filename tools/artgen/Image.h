#pragma once

#include <string>
#include <vector>

#include "Paint.h"
#include "Shape.h"

namespace artgen {

// A picture being drawn: premultiplied colours, (0, 0) the top-left corner, y down, one unit a
// pixel.
class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec centre() const { return {width_ / 2.0f, height_ / 2.0f}; }

    // Paints the shape over what is there, its edge smoothed over `softness` pixels (1 is a crisp
    // edge; more makes glows and shadows).
    void Fill(const Shape& shape, const Paint& paint, float softness = 1);
    void Fill(const Shape& shape, Rgba color, float softness = 1) {
        Fill(shape, Solid(color), softness);
    }
    // A soft shadow of the shape, moved by `offset`.
    void Shadow(const Shape& shape, Vec offset, float blur, float opacity);
    // Draws `other` with its top-left corner at `at`, scaled by `scale`, faded by `opacity`.
    void Draw(const Image& other, Vec at, float scale = 1, float opacity = 1);
    // Draws `other` centred on `centre`, `size` pixels wide (height in proportion).
    void DrawCentred(const Image& other, Vec centre, float size, float opacity = 1);

    // Straight-alpha RGBA bytes, row by row.
    std::vector<unsigned char> Bytes() const;
    // The premultiplied pixel at (x, y).
    Rgba At(int x, int y) const { return pixels_[y * width_ + x]; }
    void Put(int x, int y, Rgba premultiplied) { pixels_[y * width_ + x] = premultiplied; }
    void Blend(int x, int y, Rgba color, float coverage);

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// Writes the image as a PNG; false, with `problem` saying why, when it cannot.
bool SavePng(const Image& image, const std::string& path, std::string& problem);
// Writes the image, which must be opaque, as a JPEG; false, with `problem` saying why, when it
// cannot.
bool SaveJpeg(const Image& image, const std::string& path, std::string& problem);

}  // namespace artgen
