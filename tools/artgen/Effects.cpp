/*
 * Draws the sprites for effects, and AddEffects appends them to the caller's list. They use only
 * white, grey and black at varying opacity, so none has a hue of its own.
 */
#include "Palette.h"
#include "Sprites.h"

namespace artgen {

namespace {

// A shard of a burst ball: light facets and dark facets in grey, so the game's tint gives it
// the ball's colour.
Image DrawPiece() {
    Image image(64, 64);
    const Vec c = image.centre();
    const Vec tip{c.x + 26, c.y - 4};
    // Listed in order around the shard; the facets below pick their edges by these indices.
    const Vec corners[] = {
        {c.x - 24, c.y - 20}, {c.x + 4, c.y - 26}, tip, {c.x + 10, c.y + 24}, {c.x - 22, c.y + 16}};
    const Shape shard = Polygon({corners[0], corners[1], corners[2], corners[3], corners[4]});
    image.Shadow(shard, {0, 2}, 3, 0.35f);
    image.Fill(shard, Linear(corners[0], corners[3], {{0, kWhite}, {1, Hex(0x9A9A9A)}}));
    // The facets meet at a point off-centre.
    const Vec hub{c.x - 2, c.y - 2};
    // Three facets are shaded, from light at the upper right to darkest at the bottom; the other
    // two keep the plain gradient.
    image.Fill(Polygon({corners[1], tip, hub}), Rgba{1, 1, 1, 0.55f});
    image.Fill(Polygon({tip, corners[3], hub}), Rgba{0, 0, 0, 0.18f});
    image.Fill(Polygon({corners[3], corners[4], hub}), Rgba{0, 0, 0, 0.3f});
    image.Fill(Outline(shard, 1.5f), Rgba{0, 0, 0, 0.25f});
    return image;
}

Image DrawGlow() {
    Image image(128, 128);
    const Vec c = image.centre();
    // Opacity falls to zero at 62, the circle's own radius, so the glow fades out without a
    // visible edge.
    image.Fill(Circle(c, 62), Radial(c, 62,
                                     {{0, Rgba{1, 1, 1, 1}},
                                      {0.35f, Rgba{1, 1, 1, 0.85f}},
                                      {0.7f, Rgba{1, 1, 1, 0.3f}},
                                      {1, Rgba{1, 1, 1, 0}}}));
    return image;
}

Image DrawRingWave() {
    Image image(128, 128);
    const Vec c = image.centre();
    image.Fill(Ring(c, 54, 8), Rgba{1, 1, 1, 0.9f}, 4);
    // A wider, fainter and softer ring over the first gives it a halo.
    image.Fill(Ring(c, 50, 18), Rgba{1, 1, 1, 0.25f}, 10);
    return image;
}

}  // namespace

void AddEffects(Sprites& sprites) {
    sprites.push_back({"piece", DrawPiece()});
    sprites.push_back({"glow", DrawGlow()});
    sprites.push_back({"ring", DrawRingWave()});
}

}  // namespace artgen
