#include "platform/sdl/SurfaceScaling.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::sdl {

namespace {

#ifndef __EMSCRIPTEN__
// Pixels enough to be worth a thread of their own, and the most threads a picture takes.
constexpr int kPixelsPerBand = 64 * 1024;
constexpr int kMostBands = 4;
#endif

// One source pixel's share of a new pixel along one axis.
struct Share {
    int index;
    float weight;
};

// For each of `to` new pixels along an axis, the `from` source pixels it covers and how much of
// each, as fractions that add up to 1: new pixel i's shares are shares[start[i]] up to
// shares[start[i + 1]], side by side in memory for the rows' inner loops.
struct AxisShares {
    std::vector<Share> shares;
    std::vector<int> start;

    std::size_t size() const { return start.size() - 1; }
    const Share* begin(std::size_t i) const { return shares.data() + start[i]; }
    const Share* end(std::size_t i) const { return shares.data() + start[i + 1]; }
};

AxisShares Shares(int from, int to) {
    const float step = static_cast<float>(from) / static_cast<float>(to);
    AxisShares axis;
    axis.start.reserve(to + 1);
    for (int i = 0; i < to; ++i) {
        axis.start.push_back(static_cast<int>(axis.shares.size()));
        const float start = i * step;
        const float end = std::min(start + step, static_cast<float>(from));
        for (int j = static_cast<int>(start); j < from && j < end; ++j) {
            const float covered = std::min(end, j + 1.0f) - std::max(start, static_cast<float>(j));
            if (covered > 0) {
                axis.shares.push_back({j, covered / (end - start)});
            }
        }
    }
    axis.start.push_back(static_cast<int>(axis.shares.size()));
    return axis;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// One source row narrowed to the new width: for each new pixel, its colours weighed by their
// share and opacity (a clear pixel lends no colour), and the opacity it sums to. A picture of
// three bytes a pixel is opaque throughout.
template <int kBytes>
void NarrowRow(const Uint8* in, const AxisShares& across, float* out) {
    for (std::size_t x = 0; x < across.size(); ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        for (const Share* column = across.begin(x); column != across.end(x); ++column) {
            const Uint8* p = in + column->index * kBytes;
            const float weight = kBytes == 4 ? column->weight * p[3] : column->weight * 255;
            r += p[0] * weight;
            g += p[1] * weight;
            b += p[2] * weight;
            a += weight;
        }
        out[x * 4] = r;
        out[x * 4 + 1] = g;
        out[x * 4 + 2] = b;
        out[x * 4 + 3] = a;
    }
}

// Rows `first` to `last` (not included) of `scaled`, from `rgba`. Across first, then down: each
// source row is narrowed once, into a few rows kept in turn, instead of every new pixel reading its
// whole patch of source pixels.
void ScaleRows(const SDL_Surface& rgba, SDL_Surface& scaled, const AxisShares& across,
               const AxisShares& down, int first, int last) {
    const int width = scaled.w;
    std::size_t span = 1;
    for (int y = first; y < last; ++y) {
        span = std::max(span, static_cast<std::size_t>(down.end(y) - down.begin(y)));
    }
    const std::size_t rowFloats = static_cast<std::size_t>(width) * 4;
    std::vector<float> narrowed(span * rowFloats);
    int narrowedRows = down.begin(first) == down.end(first) ? 0 : down.begin(first)->index;
    const int bytes = rgba.format->BytesPerPixel;
    const auto narrow = [&](int row) {
        const auto* in = static_cast<const Uint8*>(rgba.pixels) + row * rgba.pitch;
        float* out = &narrowed[(row % span) * rowFloats];
        if (bytes == 3) {
            NarrowRow<3>(in, across, out);
        } else {
            NarrowRow<4>(in, across, out);
        }
    };
    // RGBA32 keeps red first in memory, XRGB8888 blue.
    const int red = scaled.format->format == SDL_PIXELFORMAT_RGBA32 ? 0 : 2;
    std::vector<float> sum(rowFloats);
    for (int y = first; y < last; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Share* row = down.begin(y); row != down.end(y); ++row) {
            while (narrowedRows <= row->index) {
                narrow(narrowedRows++);
            }
            const float* in = &narrowed[(row->index % span) * rowFloats];
            const float weight = row->weight;
            for (std::size_t i = 0; i < rowFloats; ++i) {
                sum[i] += in[i] * weight;
            }
        }
        auto* out = static_cast<Uint8*>(scaled.pixels) + y * scaled.pitch;
        for (int x = 0; x < width; ++x) {
            const float* p = &sum[x * 4];
            const float unweigh = p[3] > 0 ? 1 / p[3] : 0;
            Uint8* q = out + x * 4;
            q[red] = Channel(p[0] * unweigh);
            q[1] = Channel(p[1] * unweigh);
            q[2 - red] = Channel(p[2] * unweigh);
            q[3] = Channel(p[3]);
        }
    }
}

}  // namespace

SurfaceHandle ScaleSurface(SDL_Surface& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) {
        return nullptr;
    }
    // A picture already in RGBA32, or in RGB24 as a JPEG comes, is read as it is: converting a
    // full-screen one costs milliseconds.
    SurfaceHandle converted;
    SDL_Surface* rgba = &source;
    if ((source.format->format != SDL_PIXELFORMAT_RGBA32 &&
         source.format->format != SDL_PIXELFORMAT_RGB24) ||
        SDL_MUSTLOCK(&source)) {
        converted.reset(SDL_ConvertSurfaceFormat(&source, SDL_PIXELFORMAT_RGBA32, 0));
        rgba = converted.get();
    }
    if (!rgba) {
        return nullptr;
    }
    // An opaque picture comes out in the layout windows are drawn in, to be copied as it is.
    const Uint32 format = rgba->format->format == SDL_PIXELFORMAT_RGB24 ? SDL_PIXELFORMAT_XRGB8888
                                                                        : SDL_PIXELFORMAT_RGBA32;
    SurfaceHandle scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!scaled) {
        return nullptr;
    }
    const AxisShares across = Shares(rgba->w, width);
    const AxisShares down = Shares(rgba->h, height);
    // A picture the size of the screen (the background, which the first frame waits for) is
    // scaled in bands, side by side.
    int bands = 1;
#ifndef __EMSCRIPTEN__
    if (width * height >= kPixelsPerBand * 2) {
        bands =
            std::clamp(std::min(width * height / kPixelsPerBand, SDL_GetCPUCount()), 1, kMostBands);
    }
#endif
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) {
        try {
            helpers.emplace_back(ScaleRows, std::cref(*rgba), std::ref(*scaled), std::cref(across),
                                 std::cref(down), height * band / bands,
                                 height * (band + 1) / bands);
        } catch (const std::system_error&) {  // no thread to be had: this one does that band
            ScaleRows(*rgba, *scaled, across, down, height * band / bands,
                      height * (band + 1) / bands);
        }
    }
    ScaleRows(*rgba, *scaled, across, down, 0, height / bands);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return scaled;
}

}  // namespace platform::sdl
