#include "platform/sdl/SurfaceScaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::sdl {

namespace {

struct Premultiplied {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

// Box-filters one row or column: `from` values, `inStride` apart, into `to` values,
// `outStride` apart.
void Resample(const Premultiplied* in, int from, int inStride, Premultiplied* out, int to,
              int outStride) {
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float start = i * step;
        const float end = start + step;
        Premultiplied sum;
        for (int j = static_cast<int>(start); j < from && j < end; ++j) {
            const float weight = std::min(end, j + 1.0f) - std::max(start, static_cast<float>(j));
            const Premultiplied& p = in[j * inStride];
            sum.r += p.r * weight;
            sum.g += p.g * weight;
            sum.b += p.b * weight;
            sum.a += p.a * weight;
        }
        out[i * outStride] = {sum.r / step, sum.g / step, sum.b / step, sum.a / step};
    }
}

}  // namespace

SurfaceHandle ScaleSurface(SDL_Surface& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) {
        return nullptr;
    }
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_RGBA32, 0));
    SurfaceHandle scaled(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!rgba || !scaled) {
        return nullptr;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<Premultiplied> input(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8* p = row + x * 4;
            const float alpha = p[3] / 255.0f;
            input[y * w + x] = {p[0] * alpha, p[1] * alpha, p[2] * alpha, alpha};
        }
    }
    std::vector<Premultiplied> across(static_cast<std::size_t>(width) * h);
    for (int y = 0; y < h; ++y) {
        Resample(&input[y * w], w, 1, &across[y * width], width, 1);
    }
    std::vector<Premultiplied> output(static_cast<std::size_t>(width) * height);
    for (int x = 0; x < width; ++x) {
        Resample(&across[x], h, width, &output[x], height, width);
    }
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L));
    };
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch;
        for (int x = 0; x < width; ++x) {
            const Premultiplied& p = output[y * width + x];
            Uint8* q = row + x * 4;
            const float alpha = p.a > 0 ? p.a : 1;
            q[0] = channel(p.r / alpha);
            q[1] = channel(p.g / alpha);
            q[2] = channel(p.b / alpha);
            q[3] = channel(p.a * 255);
        }
    }
    return scaled;
}

}  // namespace platform::sdl
