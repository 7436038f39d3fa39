/*
 * Provides the vectors, the straight-alpha colours and the paints that colour a shape point by
 * point. A paint is a function from a position to a colour: Linear and Radial turn the position
 * into a number along their axis or radius, and Ramp looks that number up among the stops.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace artgen {

struct Vec {
    float x = 0;
    float y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(float k) const { return {x * k, y * k}; }
};
inline float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec v) {
    return std::hypot(v.x, v.y);
}

// A colour with straight (not premultiplied) alpha, channels 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// Reads the number as 0xRRGGBB, so 0xFFC42E gives 255, 196 and 46, each divided by 255.
inline Rgba Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Rgba Lighter(Rgba c, float t) {
    // White is given the colour's own alpha, so mixing changes the brightness and not the
    // transparency.
    return Mix(c, {1, 1, 1, c.a}, t);
}
inline Rgba Darker(Rgba c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}

const Rgba kWhite{1, 1, 1, 1};
const Rgba kBlack{0, 0, 0, 1};

// The colour of a point of a shape.
using Paint = std::function<Rgba(Vec)>;

struct Stop {
    float at;
    Rgba color;
};

// Needs at least one stop, and stops in rising order of `at`. Values beyond the ends take the end
// colours. With stops at 0, 0.5 and 1, 0.75 is halfway between the last two.
inline Rgba Ramp(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) {
        return stops.front().color;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].color, stops[i].color,
                       span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    }
    return stops.back().color;
}

inline Paint Solid(Rgba c) {
    return [c](Vec) { return c; };
}
// Colours along the line from `from` to `to`.
inline Paint Linear(Vec from, Vec to, std::vector<Stop> stops) {
    Vec axis = to - from;
    float length2 = Dot(axis, axis);
    // Projects the point onto the axis, so `from` and `to` must differ. From (0, 0) to (0, 240),
    // the point (50, 60) gives 14400 / 57600 = 0.25. Captures are copies, so the paint may outlive
    // this call.
    return [=](Vec p) { return Ramp(stops, Dot(p - from, axis) / length2); };
}
// Colours outwards from `centre`, reaching the last stop at `radius`.
inline Paint Radial(Vec centre, float radius, std::vector<Stop> stops) {
    return [=](Vec p) { return Ramp(stops, Length(p - centre) / radius); };
}

}  // namespace artgen
