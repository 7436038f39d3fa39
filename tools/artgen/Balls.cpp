#include "Palette.h"
#include "Sprites.h"

namespace artgen {

namespace {

// The white symbol that tells a ball's colour apart without its hue.
Shape BallSymbol(int colour, Vec c, float size) {
    const float h = size / 2;
    switch (colour) {
        case 0:  // heart
            return Union(Union(Circle(c + Vec{-0.47f * h, -0.28f * h}, 0.53f * h),
                               Circle(c + Vec{0.47f * h, -0.28f * h}, 0.53f * h)),
                         Polygon({c + Vec{-0.97f * h, -0.1f * h}, c + Vec{0.97f * h, -0.1f * h},
                                  c + Vec{0, 0.9f * h}}));
        case 1:  // star
            return Grow(Star(c + Vec{0, 0.06f * h}, 0.98f * h, 0.44f * h, 5), 0.04f * h);
        case 2:  // diamond
            return Grow(Polygon({c + Vec{0, -0.92f * h}, c + Vec{0.68f * h, 0},
                                 c + Vec{0, 0.92f * h}, c + Vec{-0.68f * h, 0}}),
                        0.06f * h);
        case 3:  // drop
            return Union(Circle(c + Vec{0, 0.3f * h}, 0.6f * h),
                         Polygon({c + Vec{-0.52f * h, 0.0f}, c + Vec{0, -0.95f * h},
                                  c + Vec{0.52f * h, 0.0f}}));
        case 4:  // triangle, the leaf of the green ball
            return Grow(RegularPolygon(c + Vec{0, 0.12f * h}, 0.82f * h, 3), 0.1f * h);
        default: {  // padlock: the black ball cannot be broken
            Shape shackle = Union(Arc(c + Vec{0, -0.25f * h}, 0.38f * h, 0.2f * h, 0, 180),
                                  Union(Capsule(c + Vec{-0.38f * h, -0.25f * h},
                                                c + Vec{-0.38f * h, 0.1f * h}, 0.1f * h),
                                        Capsule(c + Vec{0.38f * h, -0.25f * h},
                                                c + Vec{0.38f * h, 0.1f * h}, 0.1f * h)));
            Shape body = RoundedBox(c + Vec{0, 0.35f * h}, {0.68f * h, 0.5f * h}, 0.14f * h);
            Shape keyhole = Union(Circle(c + Vec{0, 0.27f * h}, 0.13f * h),
                                  Capsule(c + Vec{0, 0.3f * h}, c + Vec{0, 0.55f * h}, 0.06f * h));
            return Union(shackle, Subtract(body, keyhole));
        }
    }
}

// A glossy ball of the base colour; with a colour code, that colour's symbol on it.
Image DrawGlossyBall(Rgba base, int colour, bool symbolled, int size) {
    Image image(size, size);
    const Vec c = image.centre();
    const float r = size * 0.455f;
    const Shape body = Circle(c, r);
    image.Shadow(body, {0, size * 0.03f}, size * 0.05f, 0.45f);
    image.Fill(body, Radial(c + Vec{-0.3f * r, -0.38f * r}, 1.5f * r,
                            {{0, Lighter(base, 0.5f)}, {0.42f, base}, {1, Darker(base, 0.5f)}}));
    // Light bounced up from below.
    image.Fill(Intersect(Ellipse(c + Vec{0, 0.62f * r}, 0.62f * r, 0.3f * r), body),
               Rgba{1, 1, 1, 0.16f}, size * 0.08f);
    image.Fill(Ring(c, r - size * 0.008f, size * 0.016f), WithAlpha(Darker(base, 0.55f), 0.7f));

    if (symbolled) {
        const Vec symbolCentre = c + Vec{0, 0.06f * r};
        const Shape symbol = BallSymbol(colour, symbolCentre, 0.92f * r);
        image.Fill(Move(Grow(symbol, size * 0.025f), {0, size * 0.012f}),
                   WithAlpha(Darker(base, 0.6f), 0.75f), 2);
        image.Fill(symbol, Linear(symbolCentre - Vec{0, 0.5f * r}, symbolCentre + Vec{0, 0.5f * r},
                                  {{0, Rgba{1, 1, 1, 0.97f}}, {1, Rgba{1, 1, 1, 0.82f}}}));
    }

    // The gloss: a broad soft highlight and a small sharp glint.
    const Shape gloss = Rotate(Ellipse(c + Vec{-0.28f * r, -0.5f * r}, 0.5f * r, 0.27f * r),
                               c + Vec{-0.28f * r, -0.5f * r}, -28);
    image.Fill(gloss,
               Linear(c + Vec{0, -0.8f * r}, c + Vec{0, -0.2f * r},
                      {{0, Rgba{1, 1, 1, 0.8f}}, {1, Rgba{1, 1, 1, 0.05f}}}),
               size * 0.02f);
    image.Fill(Circle(c + Vec{-0.55f * r, -0.3f * r}, 0.07f * r), Rgba{1, 1, 1, 0.8f},
               size * 0.015f);
    return image;
}

}  // namespace

Image DrawBall(int colour, int size) {
    return DrawGlossyBall(BallColour(colour), colour, true, size);
}

void AddBalls(Sprites& sprites) {
    for (int colour = 0; colour < kBallColours; ++colour) {
        sprites.push_back({BallName(colour), DrawBall(colour, 160)});
    }
    // The ball as it swells before it bursts: light grey, so the explosion's tint colours it.
    sprites.push_back({"ball_burst", DrawGlossyBall(Hex(0xE6E6EC), 0, false, 160)});
}

}  // namespace artgen
