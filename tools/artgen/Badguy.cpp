/*
 * Paints each body part on an image of its own, and AddBadguy appends them to the caller's list by
 * name. Painting runs from back to front: mostly a dark, slightly larger shape goes down first and
 * the coloured one covers its middle, so the margin left over reads as an outline. Changing the
 * order of the fills would hide parts of the drawing.
 */
#include "Palette.h"
#include "Sprites.h"

// The bad guy of the game screen, in parts that its skeleton moves: body, eye, brow, mouth,
// hand and foot.
namespace artgen {

namespace {

const Rgba kSkin = Hex(0x6B34B8);
const Rgba kBelly = Hex(0x9C6BE0);
const Rgba kHorn = Hex(0xF4E2C0);
const Rgba kInk = Hex(0x1A0B2E);

Image DrawBody() {
    Image image(200, 200);
    // Sits 14 below the middle to leave room for the horns, whose tips lie at y = 114 - 96 = 18
    // before they are grown.
    const Vec c{100, 114};
    Shape horns = Union(Polygon({c + Vec{-62, -52}, c + Vec{-30, -70}, c + Vec{-76, -96}}),
                        Polygon({c + Vec{62, -52}, c + Vec{30, -70}, c + Vec{76, -96}}));
    horns = Grow(horns, 5);
    image.Fill(Grow(horns, 4), kInk);
    image.Fill(horns, Linear(c - Vec{0, 100}, c - Vec{0, 50}, {{0, kWhite}, {1, kHorn}}));
    // Filled after the horns: their lower corners fall inside this ellipse, so they seem to rise
    // from behind the body.
    const Shape body = Ellipse(c, 84, 78);
    image.Shadow(body, {0, 4}, 6, 0.4f);
    image.Fill(Grow(body, 5), kInk);
    image.Fill(body,
               Radial(c + Vec{-22, -30}, 120,
                      {{0, Lighter(kSkin, 0.35f)}, {0.5f, kSkin}, {1, Darker(kSkin, 0.45f)}}));
    image.Fill(Ellipse(c + Vec{0, 32}, 50, 36), WithAlpha(kBelly, 0.55f), 6);
    image.Fill(Intersect(Ellipse(c + Vec{-30, -46}, 30, 16), body), Rgba{1, 1, 1, 0.3f}, 6);
    return image;
}

Image DrawEye() {
    Image image(64, 64);
    const Vec c = image.centre();
    image.Fill(Circle(c, 27), kInk);
    image.Fill(Circle(c, 23), Radial(c - Vec{6, 8}, 34, {{0, kWhite}, {1, Hex(0xD9D2E8)}}));
    image.Fill(Circle(c + Vec{3, 3}, 11), kInk);
    // The glint lies about 5.7 from the pupil's centre, so with radius 4 it stays inside the
    // pupil's 11.
    image.Fill(Circle(c + Vec{-1, -1}, 4), kWhite);
    return image;
}

Image DrawBrow() {
    Image image(72, 28);
    image.Fill(Capsule({10, 14}, {62, 14}, 9), kInk);
    return image;
}

Image DrawMouth() {
    Image image(112, 56);
    // A wide grin with a row of teeth.
    const Shape grin = Intersect(Ellipse({56, 10}, 50, 40), RoundedBox({56, 32}, {56, 22}, 0));
    image.Fill(Grow(grin, 4), kInk);
    image.Fill(grin, Hex(0x7A1030));
    image.Fill(Ellipse({56, 46}, 22, 8), Hex(0xE0506E));
    for (int i = 0; i < 4; ++i) {
        // Centres at 24, 45, 66 and 87; bases 14 wide leave gaps of 7 before the teeth are grown.
        float x = 24 + 21.0f * i;
        image.Fill(Grow(Polygon({{x - 7, 11}, {x + 7, 11}, {x, 25}}), 1.5f), kWhite);
    }
    return image;
}

Image DrawHand() {
    Image image(64, 64);
    const Vec c = image.centre();
    Shape fist = Circle(c, 22);
    for (int i = 0; i < 3; ++i) {
        // Knuckles at -12, 0 and 12 join the fist before it is grown, so one outline runs around
        // the whole hand.
        fist = Union(fist, Circle(c + Vec{-12.0f + 12 * i, -18}, 9));
    }
    image.Fill(Grow(fist, 4), kInk);
    image.Fill(fist,
               Radial(c - Vec{6, 10}, 40, {{0, Lighter(kSkin, 0.3f)}, {1, Darker(kSkin, 0.3f)}}));
    return image;
}

Image DrawFoot() {
    Image image(80, 48);
    // The corner radius equals the half height, which makes both ends fully round.
    const Shape foot = RoundedBox({40, 26}, {32, 16}, 16);
    image.Fill(Grow(foot, 4), kInk);
    image.Fill(foot,
               Linear({0, 10}, {0, 42}, {{0, Darker(kSkin, 0.1f)}, {1, Darker(kSkin, 0.45f)}}));
    return image;
}

}  // namespace

void AddBadguy(Sprites& sprites) {
    sprites.push_back({"badguy_body", DrawBody()});
    sprites.push_back({"badguy_eye", DrawEye()});
    sprites.push_back({"badguy_brow", DrawBrow()});
    sprites.push_back({"badguy_mouth", DrawMouth()});
    sprites.push_back({"badguy_hand", DrawHand()});
    sprites.push_back({"badguy_foot", DrawFoot()});
}

}  // namespace artgen
