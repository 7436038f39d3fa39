#pragma once

#include <functional>
#include <vector>

#include "Paint.h"

namespace artgen {

// A region given by its signed distance in pixels (negative inside) and a box around it.
struct Shape {
    std::function<float(Vec)> distance;
    float left = 0, top = 0, right = 0, bottom = 0;
};

Shape Circle(Vec centre, float radius);
Shape Ellipse(Vec centre, float rx, float ry);
Shape RoundedBox(Vec centre, Vec half, float radius);
Shape Capsule(Vec a, Vec b, float radius);
Shape Polygon(std::vector<Vec> points);
Shape Ring(Vec centre, float radius, float thickness);
// Part of a ring, from angle `from` to `to` in degrees counter-clockwise from +x (y down on
// screen, so counter-clockwise as seen), with round ends.
Shape Arc(Vec centre, float radius, float thickness, float from, float to);
Shape Star(Vec centre, float outer, float inner, int points, float turnDegrees = 0);
Shape RegularPolygon(Vec centre, float radius, int sides, float turnDegrees = 0);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// The band `thickness` wide along the shape's edge.
Shape Outline(const Shape& shape, float thickness);
// Grows (positive) or shrinks the shape by `amount` pixels.
Shape Grow(const Shape& shape, float amount);
// Turns the shape clockwise as seen on screen.
Shape Rotate(const Shape& shape, Vec pivot, float degrees);
Shape Move(const Shape& shape, Vec by);

}  // namespace artgen
