#include "platform/sdl/SurfaceScaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::sdl {

namespace {

// One source pixel's share of a new pixel along one axis.
struct Share {
    int index;
    float weight;
};

// For each of `to` new pixels along an axis, the `from` source pixels it covers and how much of
// each, as fractions that add up to 1.
std::vector<std::vector<Share>> Shares(int from, int to) {
    const float step = static_cast<float>(from) / static_cast<float>(to);
    std::vector<std::vector<Share>> shares(to);
    for (int i = 0; i < to; ++i) {
        const float start = i * step;
        const float end = std::min(start + step, static_cast<float>(from));
        for (int j = static_cast<int>(start); j < from && j < end; ++j) {
            const float covered = std::min(end, j + 1.0f) - std::max(start, static_cast<float>(j));
            if (covered > 0) {
                shares[i].push_back({j, covered / (end - start)});
            }
        }
    }
    return shares;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

SurfaceHandle ScaleSurface(SDL_Surface& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) {
        return nullptr;
    }
    // A picture already in RGBA32 is read as it is: copying a full-screen one costs milliseconds.
    SurfaceHandle converted;
    SDL_Surface* rgba = &source;
    if (source.format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(&source)) {
        converted.reset(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_RGBA32, 0));
        rgba = converted.get();
    }
    SurfaceHandle scaled(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!rgba || !scaled) {
        return nullptr;
    }
    const auto across = Shares(rgba->w, width);
    const auto down = Shares(rgba->h, height);
    for (int y = 0; y < height; ++y) {
        auto* out = static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch;
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Share& row : down[y]) {
                const auto* in = static_cast<const Uint8*>(rgba->pixels) + row.index * rgba->pitch;
                for (const Share& column : across[x]) {
                    const Uint8* p = in + column.index * 4;
                    // Weighed by opacity too: a clear pixel lends no colour.
                    const float weight = row.weight * column.weight * p[3];
                    r += p[0] * weight;
                    g += p[1] * weight;
                    b += p[2] * weight;
                    a += weight;
                }
            }
            Uint8* q = out + x * 4;
            const float unweigh = a > 0 ? 1 / a : 0;
            q[0] = Channel(r * unweigh);
            q[1] = Channel(g * unweigh);
            q[2] = Channel(b * unweigh);
            q[3] = Channel(a);
        }
    }
    return scaled;
}

}  // namespace platform::sdl
