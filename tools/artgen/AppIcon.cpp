#include "AppIcon.h"

#include <cmath>

#include "Palette.h"
#include "Sprites.h"

namespace artgen {

Image DrawAppIcon(int size, bool maskable) {
    Image image(size, size);
    const Vec c = image.centre();
    const float s = static_cast<float>(size);
    // A launcher may cut a maskable icon down to the circle of 40 % of its size around the
    // centre; the plain tile leaves a small margin, as desktop icons do.
    const Shape tile = maskable ? RoundedBox(c, {s / 2, s / 2}, 0)
                                : RoundedBox(c, {0.45f * s, 0.45f * s}, 0.2f * s);
    if (!maskable) {
        image.Shadow(tile, {0, 0.015f * s}, 0.03f * s, 0.4f);
    }
    image.Fill(tile, Linear({0, 0}, {0, s}, {{0, kNightTop}, {1, kNightBottom}}));
    // A warm light behind the balls that fades out before the tile's edge.
    image.Fill(Intersect(Circle(c, 0.42f * s), Grow(tile, -0.15f * s)), WithAlpha(kGold, 0.22f),
               0.3f * s);
    if (!maskable) {
        image.Fill(Outline(Grow(tile, -0.01f * s), std::max(1.0f, 0.018f * s)),
                   WithAlpha(kPanelEdge, 0.9f));
    }

    // Red and yellow over blue and green: a square of four, each ball drawn at its own size so
    // that small icons stay sharp.
    const float ball = (maskable ? 0.31f : 0.35f) * s;
    const int drawn = static_cast<int>(std::lround(ball / 0.91f));
    const int colours[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const Vec at = c + Vec{(i % 2 - 0.5f) * ball, (i / 2 - 0.5f) * ball};
        image.Draw(DrawBall(colours[i], drawn),
                   {std::round(at.x - drawn / 2.0f), std::round(at.y - drawn / 2.0f)});
    }
    return image;
}

}  // namespace artgen
