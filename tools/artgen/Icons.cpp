/*
 * Builds the button symbols as signed-distance shapes, without drawing a pixel. Every function
 * stands alone: it places simple shapes around `c`, joins them with Union, cuts holes with
 * Subtract and returns one Shape for the caller to fill. Lengths are fractions of `s`, so a symbol
 * scales as a whole, and negative y is up.
 */
#include "Icons.h"

#include <cmath>
#include <numbers>

namespace artgen::icons {

Shape Play(Vec c, float s) {
    return Grow(Polygon({c + Vec{-0.22f * s, -0.3f * s}, c + Vec{0.32f * s, 0},
                         c + Vec{-0.22f * s, 0.3f * s}}),
                0.05f * s);
}

Shape Stats(Vec c, float s) {
    // Centre offset plus half-height is 0.28s for all three bars (0.12 + 0.16, 0 + 0.28, -0.08 +
    // 0.36), which keeps them on one baseline; a new height needs a new centre.
    Shape bars = RoundedBox(c + Vec{-0.24f * s, 0.12f * s}, {0.08f * s, 0.16f * s}, 0.03f * s);
    bars = Union(bars, RoundedBox(c + Vec{0, 0.0f}, {0.08f * s, 0.28f * s}, 0.03f * s));
    bars =
        Union(bars, RoundedBox(c + Vec{0.24f * s, -0.08f * s}, {0.08f * s, 0.36f * s}, 0.03f * s));
    return Move(bars, {0, 0.04f * s});
}

Shape Question(Vec c, float s) {
    const float r = 0.17f * s;
    const Vec hub = c + Vec{0, -0.16f * s};
    const float angle = -60 * std::numbers::pi_v<float> / 180;
    // The hook's lower right end, where the stem starts. Sine is negated because angles run
    // counter-clockwise while y points down: -60 degrees gives hub + (0.085s, 0.147s). The angle
    // must match the start of the Arc below.
    const Vec end = hub + Vec{std::cos(angle) * r, -std::sin(angle) * r};
    Shape hook = Arc(hub, r, 0.11f * s, -60, 180);
    Shape stem = Union(Capsule(end, c + Vec{0, 0.1f * s}, 0.055f * s),
                       Capsule(c + Vec{0, 0.1f * s}, c + Vec{0, 0.14f * s}, 0.055f * s));
    return Union(Union(hook, stem), Circle(c + Vec{0, 0.32f * s}, 0.07f * s));
}

Shape Gear(Vec c, float s) {
    Shape gear = Circle(c, 0.27f * s);
    for (int i = 0; i < 8; ++i) {
        // Teeth span 0.22s to 0.40s from the centre, so their roots sink into the 0.27s disc yet
        // stay clear of the 0.12s hole.
        gear = Union(
            gear, Rotate(RoundedBox(c + Vec{0, -0.31f * s}, {0.075f * s, 0.09f * s}, 0.025f * s), c,
                         45.0f * i));
    }
    return Subtract(gear, Circle(c, 0.12f * s));
}

Shape Pause(Vec c, float s) {
    return Union(RoundedBox(c + Vec{-0.13f * s, 0}, {0.075f * s, 0.27f * s}, 0.04f * s),
                 RoundedBox(c + Vec{0.13f * s, 0}, {0.075f * s, 0.27f * s}, 0.04f * s));
}

Shape Home(Vec c, float s) {
    Shape roof = Grow(Polygon({c + Vec{-0.34f * s, -0.02f * s}, c + Vec{0, -0.33f * s},
                               c + Vec{0.34f * s, -0.02f * s}}),
                      0.035f * s);
    Shape walls = RoundedBox(c + Vec{0, 0.15f * s}, {0.24f * s, 0.2f * s}, 0.04f * s);
    // The door ends at 0.36s, just past the walls' 0.35s, so the cut opens through the bottom
    // edge.
    Shape door = RoundedBox(c + Vec{0, 0.23f * s}, {0.075f * s, 0.13f * s}, 0.03f * s);
    return Subtract(Union(roof, walls), door);
}

Shape Restart(Vec c, float s) {
    const float r = 0.24f * s;
    // 420 is 60 degrees plus a full turn: the arc sweeps 300 degrees and leaves a 60 degree gap at
    // the top. Its start, 120 degrees, is the 2.0944 radians used for `tip`, so the two must
    // change together.
    Shape arc = Arc(c, r, 0.1f * s, 120, 420);
    // The arrow head sits at the arc's open end, pointing along the turn.
    const Vec tip = c + Vec{std::cos(2.0944f) * r, -std::sin(2.0944f) * r};
    Shape head = Grow(Polygon({tip + Vec{-0.17f * s, -0.06f * s}, tip + Vec{0.08f * s, -0.13f * s},
                               tip + Vec{0.02f * s, 0.12f * s}}),
                      0.02f * s);
    return Union(arc, head);
}

Shape Note(Vec c, float s) {
    Shape left = Rotate(Ellipse(c + Vec{-0.17f * s, 0.22f * s}, 0.11f * s, 0.08f * s),
                        c + Vec{-0.17f * s, 0.22f * s}, -20);
    Shape right = Rotate(Ellipse(c + Vec{0.2f * s, 0.15f * s}, 0.11f * s, 0.08f * s),
                         c + Vec{0.2f * s, 0.15f * s}, -20);
    Shape stems =
        Union(Capsule(c + Vec{-0.08f * s, 0.2f * s}, c + Vec{-0.08f * s, -0.22f * s}, 0.035f * s),
              Capsule(c + Vec{0.29f * s, 0.13f * s}, c + Vec{0.29f * s, -0.29f * s}, 0.035f * s));
    Shape beam = Grow(Polygon({c + Vec{-0.08f * s, -0.22f * s}, c + Vec{0.29f * s, -0.32f * s},
                               c + Vec{0.29f * s, -0.2f * s}, c + Vec{-0.08f * s, -0.1f * s}}),
                      0.02f * s);
    return Union(Union(left, right), Union(stems, beam));
}

Shape Speaker(Vec c, float s) {
    Shape box = RoundedBox(c + Vec{-0.22f * s, 0}, {0.08f * s, 0.1f * s}, 0.02f * s);
    Shape cone = Grow(Polygon({c + Vec{-0.18f * s, -0.1f * s}, c + Vec{0.02f * s, -0.26f * s},
                               c + Vec{0.02f * s, 0.26f * s}, c + Vec{-0.18f * s, 0.1f * s}}),
                      0.025f * s);
    Shape waves = Union(Arc(c + Vec{0.04f * s, 0}, 0.13f * s, 0.06f * s, -45, 45),
                        Arc(c + Vec{0.04f * s, 0}, 0.26f * s, 0.06f * s, -45, 45));
    return Union(Union(box, cone), waves);
}

Shape Share(Vec c, float s) {
    const Vec left = c + Vec{-0.2f * s, 0};
    const Vec top = c + Vec{0.18f * s, -0.2f * s};
    const Vec bottom = c + Vec{0.18f * s, 0.2f * s};
    Shape dots =
        Union(Circle(left, 0.1f * s), Union(Circle(top, 0.1f * s), Circle(bottom, 0.1f * s)));
    Shape links = Union(Capsule(left, top, 0.035f * s), Capsule(left, bottom, 0.035f * s));
    return Union(dots, links);
}

Shape Vibration(Vec c, float s) {
    Shape phone = Outline(RoundedBox(c, {0.12f * s, 0.21f * s}, 0.04f * s), 0.05f * s);
    Shape button = Circle(c + Vec{0, 0.14f * s}, 0.025f * s);
    Shape right =
        Union(Arc(c, 0.24f * s, 0.045f * s, -35, 35), Arc(c, 0.34f * s, 0.045f * s, -30, 30));
    // The right-hand waves mirrored: angle a becomes 180 - a, so -35 to 35 turns into 145 to 215.
    Shape left =
        Union(Arc(c, 0.24f * s, 0.045f * s, 145, 215), Arc(c, 0.34f * s, 0.045f * s, 150, 210));
    return Union(Union(phone, button), Union(left, right));
}

Shape Info(Vec c, float s) {
    return Union(Circle(c + Vec{0, -0.24f * s}, 0.075f * s),
                 RoundedBox(c + Vec{0, 0.1f * s}, {0.065f * s, 0.2f * s}, 0.03f * s));
}

Shape Star(Vec c, float s) {
    // The qualifier is needed: inside this namespace plain Star finds this function and hides the
    // general one.
    return Grow(artgen::Star(c + Vec{0, 0.02f * s}, 0.33f * s, 0.15f * s, 5), 0.03f * s);
}

Shape Arrow(Vec c, float s, bool right) {
    // Mirrors every x offset for the left arrow. That also reverses the order in which the head's
    // corners run round, so Polygon has to accept both directions.
    const float k = right ? 1.0f : -1.0f;
    Shape shaft = Capsule(c + Vec{-0.22f * s * k, 0}, c + Vec{0.1f * s * k, 0}, 0.07f * s);
    Shape head = Grow(Polygon({c + Vec{0.02f * s * k, -0.25f * s}, c + Vec{0.3f * s * k, 0},
                               c + Vec{0.02f * s * k, 0.25f * s}}),
                      0.035f * s);
    return Union(shaft, head);
}

Shape Cross(Vec c, float s) {
    const float d = 0.2f * s;
    return Union(Capsule(c + Vec{-d, -d}, c + Vec{d, d}, 0.07f * s),
                 Capsule(c + Vec{d, -d}, c + Vec{-d, d}, 0.07f * s));
}

Shape Globe(Vec c, float s) {
    const float r = 0.3f * s;
    const float t = 0.05f * s;
    Shape globe = Ring(c, r, t);
    globe = Union(globe, Outline(Ellipse(c, 0.13f * s, r), t));
    globe = Union(globe, Capsule(c + Vec{-r, 0}, c + Vec{r, 0}, t / 2));
    globe = Union(globe, Capsule(c + Vec{0, -r}, c + Vec{0, r}, t / 2));
    // At 0.15s above or below the centre the circle is only about 0.26s wide to each side, so
    // these full-width lines would stick out without the clip; the ring covers the cut ends.
    Shape band = Intersect(Union(Capsule(c + Vec{-r, -0.15f * s}, c + Vec{r, -0.15f * s}, t / 2),
                                 Capsule(c + Vec{-r, 0.15f * s}, c + Vec{r, 0.15f * s}, t / 2)),
                           Circle(c, r));
    return Union(globe, band);
}

Shape Slash(Vec c, float s) {
    // The ends lie 0.42s from the centre (0.3 times the root of 2). The muted sign passes 0.85 of
    // its size, which puts them at 0.36 of it, on its ring's radius.
    const float d = 0.3f * s;
    return Capsule(c + Vec{-d, -d}, c + Vec{d, d}, 0.06f * s);
}

}  // namespace artgen::icons
