/*
 * Builds 2D shapes as signed distance functions, each paired with a box around the region. The
 * basic shapes capture their measurements by value in a lambda, while Star and RegularPolygon only
 * work out corners and leave the rest to Polygon. The combining functions copy the distance
 * functions of their inputs into a new one, so a result outlives its inputs, and each layer adds a
 * call per sampled point. y grows downwards, so top is the smaller y.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

Shape Boxed(std::function<float(Vec)> distance, Vec centre, Vec half) {
    return {std::move(distance), centre.x - half.x, centre.y - half.y, centre.x + half.x,
            centre.y + half.y};
}

// With y down this turns v counter-clockwise as seen: at 90 degrees {1, 0} becomes {0, -1}, which
// points up.
Vec Turn(Vec v, float degrees) {
    float c = std::cos(degrees * kRadians);
    float s = std::sin(degrees * kRadians);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

}  // namespace

Shape Circle(Vec centre, float radius) {
    return Boxed([=](Vec p) { return Length(p - centre) - radius; }, centre, {radius, radius});
}

Shape Ellipse(Vec centre, float rx, float ry) {
    return Boxed(
        [=](Vec p) {
            Vec q = p - centre;
            float k = Length({q.x / rx, q.y / ry});
            // Scaling by the smaller radius gives the right sign but only an estimated size: with
            // rx 20 and ry 10, a point 40 to the right of the centre has k = 2 and gets 10, though
            // the edge is 20 away.
            return (k - 1) * std::min(rx, ry);
        },
        centre, {rx, ry});
}

Shape RoundedBox(Vec centre, Vec half, float radius) {
    return Boxed(
        [=](Vec p) {
            // half includes the rounding, so q is measured from an inner box smaller by radius.
            // With half 30 and radius 16, a point on the right edge level with the centre has q =
            // {16, -14} and gives 16 + 0 - 16 = 0.
            Vec q{std::abs(p.x - centre.x) - half.x + radius,
                  std::abs(p.y - centre.y) - half.y + radius};
            Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        centre, half);
}

Shape Capsule(Vec a, Vec b, float radius) {
    Vec ab = b - a;
    // The floor keeps the division defined when a and b coincide; t is then 0 and the capsule
    // becomes a circle.
    float length2 = std::max(Dot(ab, ab), 1e-6f);
    return {[=](Vec p) {
                float t = std::clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f);
                return Length(p - (a + ab * t)) - radius;
            },
            std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
            std::max(a.y, b.y) + radius};
}

Shape Polygon(std::vector<Vec> points) {
    Shape shape;
    // There must be at least one point: the first seeds both the box and the search for the
    // nearest edge.
    shape.left = shape.right = points[0].x;
    shape.top = shape.bottom = points[0].y;
    for (Vec v : points) {
        shape.left = std::min(shape.left, v.x);
        shape.right = std::max(shape.right, v.x);
        shape.top = std::min(shape.top, v.y);
        shape.bottom = std::max(shape.bottom, v.y);
    }
    shape.distance = [points = std::move(points)](Vec p) {
        float best = Dot(p - points[0], p - points[0]);
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is covered without
        // repeating the first point.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vec e = points[j] - points[i];
            Vec w = p - points[i];
            // b runs from the nearest point of the edge to p. Neighbouring points must differ,
            // because Dot(e, e) is the divisor.
            Vec b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            best = std::min(best, Dot(b, b));
            bool up = p.y >= points[i].y;
            bool down = p.y < points[j].y;
            bool left = e.x * w.y > e.y * w.x;
            // Each edge that crosses the horizontal line through p on one side of it flips inside,
            // whichever way the edge runs, so the points may go round in either direction. Pairing
            // >= with < counts a corner shared by two edges once.
            if ((up && down && left) || (!up && !down && !left)) {
                inside = !inside;
            }
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(best);
    };
    return shape;
}

Shape Ring(Vec centre, float radius, float thickness) {
    float outer = radius + thickness / 2;
    return Boxed([=](Vec p) { return std::abs(Length(p - centre) - radius) - thickness / 2; },
                 centre, {outer, outer});
}

Shape Arc(Vec centre, float radius, float thickness, float from, float to) {
    float outer = radius + thickness / 2;
    Vec start = centre + Vec{std::cos(from * kRadians), -std::sin(from * kRadians)} * radius;
    Vec end = centre + Vec{std::cos(to * kRadians), -std::sin(to * kRadians)} * radius;
    return Boxed(
        [=](Vec p) {
            Vec q = p - centre;
            float angle = std::atan2(-q.y, q.x) / kRadians;
            // Degrees past `from`, counter-clockwise. Adding 720 keeps the dividend positive, as
            // fmod keeps its sign: for an arc from 300 to 400, an angle of -10 gives 410, then 50,
            // which lies within the span of 100.
            float along = std::fmod(angle - from + 720.0f, 360.0f);
            if (along <= to - from) {
                return std::abs(Length(q) - radius) - thickness / 2;
            }
            return std::min(Length(p - start), Length(p - end)) - thickness / 2;
        },
        centre, {outer, outer});
}

Shape Star(Vec centre, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vec> corners;
    for (int i = 0; i < points * 2; ++i) {
        // The -90 points the first corner straight up, and later ones follow clockwise as seen.
        // With 5 points they are 36 degrees apart, alternating between outer and inner.
        float angle = (turnDegrees - 90 + 180.0f * i / points) * kRadians;
        float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + Vec{std::cos(angle), std::sin(angle)} * r);
    }
    return Polygon(corners);
}

Shape RegularPolygon(Vec centre, float radius, int sides, float turnDegrees) {
    std::vector<Vec> corners;
    for (int i = 0; i < sides; ++i) {
        float angle = (turnDegrees - 90 + 360.0f * i / sides) * kRadians;
        corners.push_back(centre + Vec{std::cos(angle), std::sin(angle)} * radius);
    }
    return Polygon(corners);
}

Shape Union(const Shape& a, const Shape& b) {
    return {[da = a.distance, db = b.distance](Vec p) { return std::min(da(p), db(p)); },
            std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Shape Intersect(const Shape& a, const Shape& b) {
    // The larger distance is negative only where both are. Boxes that don't overlap give a left
    // beyond right or a top beyond bottom.
    return {[da = a.distance, db = b.distance](Vec p) { return std::max(da(p), db(p)); },
            std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    // Negating b's distance swaps its inside and outside. Cutting away cannot enlarge a, so its
    // box stays.
    return {[da = a.distance, db = b.distance](Vec p) { return std::max(da(p), -db(p)); }, a.left,
            a.top, a.right, a.bottom};
}

Shape Outline(const Shape& shape, float thickness) {
    return {[d = shape.distance, thickness](Vec p) { return std::abs(d(p)) - thickness / 2; },
            shape.left - thickness, shape.top - thickness, shape.right + thickness,
            shape.bottom + thickness};
}

Shape Grow(const Shape& shape, float amount) {
    return {[d = shape.distance, amount](Vec p) { return d(p) - amount; }, shape.left - amount,
            shape.top - amount, shape.right + amount, shape.bottom + amount};
}

Shape Rotate(const Shape& shape, Vec pivot, float degrees) {
    // The box of the turned box, taken from its four corners.
    Shape turned{
        [d = shape.distance, pivot, degrees](Vec p) { return d(pivot + Turn(p - pivot, degrees)); },
        1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec corner : {Vec{shape.left, shape.top}, Vec{shape.right, shape.top},
                       Vec{shape.left, shape.bottom}, Vec{shape.right, shape.bottom}}) {
        // Corners turn the opposite way to sampled points: the distance function takes p back to
        // the unturned shape, while the box has to follow the turned one.
        Vec c = pivot + Turn(corner - pivot, -degrees);
        turned.left = std::min(turned.left, c.x);
        turned.right = std::max(turned.right, c.x);
        turned.top = std::min(turned.top, c.y);
        turned.bottom = std::max(turned.bottom, c.y);
    }
    return turned;
}

Shape Move(const Shape& shape, Vec by) {
    return {[d = shape.distance, by](Vec p) { return d(p - by); }, shape.left + by.x,
            shape.top + by.y, shape.right + by.x, shape.bottom + by.y};
}

}  // namespace artgen
