/*
 * Draws the coin, the trophy, the logo and the power-up cards, and appends them to the sprite list
 * under their names. Each picture is layered from back to front: shadow, darker outline, body,
 * then highlights, so the order of the calls matters. Lettering supplies the outlined text for
 * both the logo and the prices. DrawPowerUp paints the common card and price tag and leaves the
 * middle to a callback, which AddPowerUps provides for each card.
 */
#include <string>

#include "Icons.h"
#include "Palette.h"
#include "Sprites.h"
#include "Text.h"

namespace artgen {

namespace {

// Paints the glyphs of a white text image with a paint, keeping their coverage.
Image Colourise(const Image& glyphs, const Paint& paint) {
    Image image(glyphs.width(), glyphs.height());
    for (int y = 0; y < glyphs.height(); ++y) {
        for (int x = 0; x < glyphs.width(); ++x) {
            // Only the glyph's alpha is used: the paint's own alpha is ignored, so a translucent
            // paint still gives solid letters. Put stores premultiplied values, hence the
            // multiplication by `a`.
            float a = glyphs.At(x, y).a;
            Rgba c = paint({x + 0.5f, y + 0.5f});
            image.Put(x, y, {c.r * a, c.g * a, c.b * a, a});
        }
    }
    return image;
}

// Text with a paint, a dark outline and a drop shadow, as used on the logo and price tags.
Image Lettering(const std::string& text, int pixels, const Paint& paint, int outline,
                Rgba outlineColour) {
    // The same text is rendered twice, plain for the face and with an outline for the edge. The
    // face is later drawn `outline` pixels in from the corner to sit inside that edge.
    Image fill = TextImage(text, pixels, kWhite);
    Image edge = TextImage(text, pixels, outlineColour, outline, outlineColour);
    // The extra width and height make room for the shadow. With an outline of 10 it is shifted by
    // 5 and 12 pixels, and the canvas is 10 wider and 20 taller than the edge image.
    Image image(edge.width() + outline, edge.height() + outline * 2);
    Image shadow = Colourise(edge, Solid(Rgba{0, 0, 0, 1}));
    image.Draw(shadow, {static_cast<float>(outline) * 0.5f, static_cast<float>(outline) * 1.2f}, 1,
               0.45f);
    image.Draw(edge, {0, 0});
    image.Draw(Colourise(fill, paint), {static_cast<float>(outline), static_cast<float>(outline)});
    return image;
}

// Sizes are fractions of `size`, so the same drawing serves as the large gold sprite and as the
// small coin on a price tag.
Image DrawCoin(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Vec c = image.centre();
    const Shape coin = Circle(c, 0.46f * s);
    image.Shadow(coin, {0, 0.03f * s}, 0.04f * s, 0.4f);
    image.Fill(coin, Linear(c - Vec{0, 0.46f * s}, c + Vec{0, 0.46f * s},
                            {{0, Lighter(kGold, 0.3f)}, {1, kGoldDark}}));
    // The inner disc runs from dark to light, the reverse of the rim, which makes the face look
    // sunken under light from above.
    image.Fill(Circle(c, 0.36f * s),
               Linear(c - Vec{0, 0.36f * s}, c + Vec{0, 0.36f * s},
                      {{0, kGoldDark}, {0.5f, kGold}, {1, Lighter(kGold, 0.4f)}}));
    // A darker star slightly lower goes down first and shows as a lower edge under the bright one.
    image.Fill(Move(Star(c, 0.24f * s, 0.11f * s, 5), {0, 0.015f * s}), WithAlpha(kGoldDark, 0.8f));
    image.Fill(Star(c, 0.24f * s, 0.11f * s, 5), Lighter(kGold, 0.55f));
    image.Fill(Intersect(Ellipse(c + Vec{-0.12f * s, -0.22f * s}, 0.2f * s, 0.1f * s), coin),
               Rgba{1, 1, 1, 0.45f}, 0.03f * s);
    return image;
}

Image DrawTrophy(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Vec c = image.centre();
    // The box keeps only the part of the circle below 0.21s above the centre, which gives the cup
    // its round bottom.
    Shape bowl = Intersect(Circle(c + Vec{0, -0.2f * s}, 0.3f * s),
                           RoundedBox(c + Vec{0, -0.05f * s}, {0.32f * s, 0.16f * s}, 0));
    bowl = Union(bowl, RoundedBox(c + Vec{0, -0.32f * s}, {0.3f * s, 0.1f * s}, 0.02f * s));
    Shape handles = Union(Arc(c + Vec{-0.3f * s, -0.22f * s}, 0.11f * s, 0.05f * s, 90, 270),
                          Arc(c + Vec{0.3f * s, -0.22f * s}, 0.11f * s, 0.05f * s, -90, 90));
    Shape stem = Polygon({c + Vec{-0.05f * s, 0.05f * s}, c + Vec{0.05f * s, 0.05f * s},
                          c + Vec{0.09f * s, 0.24f * s}, c + Vec{-0.09f * s, 0.24f * s}});
    Shape base = Union(RoundedBox(c + Vec{0, 0.3f * s}, {0.22f * s, 0.07f * s}, 0.03f * s),
                       RoundedBox(c + Vec{0, 0.4f * s}, {0.28f * s, 0.05f * s}, 0.03f * s));
    Shape trophy = Union(Union(bowl, handles), Union(stem, base));
    image.Shadow(trophy, {0, 0.02f * s}, 0.04f * s, 0.4f);
    // The grown copy has to be painted before the body: what remains visible of it is a dark
    // outline 0.02s wide.
    image.Fill(Grow(trophy, 0.02f * s), kGoldDark);
    image.Fill(trophy, Linear(c - Vec{0.3f * s, 0.4f * s}, c + Vec{0.3f * s, 0.4f * s},
                              {{0, Lighter(kGold, 0.5f)}, {0.45f, kGold}, {1, kGoldDark}}));
    image.Fill(Star(c + Vec{0, -0.2f * s}, 0.12f * s, 0.055f * s, 5), Lighter(kGold, 0.75f));
    image.Fill(Intersect(Ellipse(c + Vec{-0.14f * s, -0.28f * s}, 0.06f * s, 0.12f * s), bowl),
               Rgba{1, 1, 1, 0.55f}, 0.02f * s);
    return image;
}

// The name in two lines, "FOUR" over "FALL", each letter in a ball colour lit from above.
Image DrawLogo() {
    Image image(560, 400);
    const std::string lines[] = {"FOUR", "FALL"};
    const int colours[2][4] = {{0, 1, 4, 3}, {2, 0, 1, 4}};
    constexpr int kOverlap = 16;
    for (int line = 0; line < 2; ++line) {
        // The letters are rendered before any is placed, because centring the line needs its total
        // width.
        std::vector<Image> letters;
        float width = 0;
        for (int i = 0; i < 4; ++i) {
            Rgba base = BallColour(colours[line][i]);
            // The gradient is measured in the letter's own image, from y 30 to 170, so every
            // letter gets the whole range wherever it is placed later.
            letters.push_back(Lettering(
                lines[line].substr(i, 1), 150,
                Linear({0, 30}, {0, 170},
                       {{0, Lighter(base, 0.55f)}, {0.5f, base}, {1, Darker(base, 0.25f)}}),
                10, Hex(0x140C3A)));
            width += letters.back().width() - kOverlap;
        }
        // `width` has one overlap too many taken off, since nothing follows the last letter. Four
        // letters 120 wide give 416 but cover 432 pixels, so x is (560 - 416 - 16) / 2 = 64, with
        // 64 left on the right too.
        float x = (image.width() - width - kOverlap) / 2;
        const float top = line == 0 ? 8.0f : 196.0f;
        for (int i = 0; i < 4; ++i) {
            // A slight wave gives the word its bounce.
            float lift = (i % 2 == 0 ? -5.0f : 5.0f);
            image.Draw(letters[i], {x, top + lift});
            x += letters[i].width() - kOverlap;
        }
    }
    return image;
}

// Both the icon and `extra` are optional. `extra` runs first, so an icon would lie on top of what
// it draws, and it receives the centre of the pale disc to place its parts around.
Image DrawPowerUp(const Shape& icon, Rgba iconColour, int price,
                  const std::function<void(Image&, Vec)>& extra) {
    Image image(200, 240);
    const Vec c{100, 96};
    const Shape card = RoundedBox({100, 118}, {88, 108}, 28);
    // The card ends at y 226; moved down by 5 and blurred by 4 more, its shadow ends at 235 and
    // stays within the 240-pixel image.
    image.Shadow(card, {0, 5}, 8, 0.45f);
    image.Fill(
        Grow(card, 4),
        Linear({0, 0}, {0, 240}, {{0, Lighter(kPanelEdge, 0.4f)}, {1, Darker(kPanelEdge, 0.3f)}}));
    image.Fill(card,
               Linear({0, 10}, {0, 230}, {{0, Lighter(kPanelTop, 0.12f)}, {1, kPanelBottom}}));
    image.Fill(Circle(c, 62),
               Radial(c, 64, {{0, Rgba{1, 1, 1, 0.16f}}, {1, Rgba{1, 1, 1, 0.04f}}}));
    if (extra) {
        extra(image, c);
    }
    // A default Shape has no distance function, which is how a caller says there is no icon; Fill
    // would have nothing to call.
    if (icon.distance) {
        image.Fill(Move(icon, {0, 3}), Rgba{0, 0, 0, 0.4f}, 3);
        image.Fill(icon, iconColour);
    }
    // The price: a coin and the number of gold it costs.
    const Shape tag = RoundedBox({100, 196}, {70, 24}, 24);
    image.Fill(tag, Rgba{0.02f, 0.01f, 0.1f, 0.55f});
    Image coin = DrawCoin(44);
    Image number =
        Lettering(std::to_string(price), 34, Solid(Lighter(kGold, 0.35f)), 3, Hex(0x3A2200));
    // Coin, gap and number are centred as one group. A number 60 wide makes 106, so the coin
    // covers x 47 to 87 and the number runs from 93 to 153, leaving 47 on both sides.
    float total = 40 + 6 + number.width();
    image.DrawCentred(coin, {100 - total / 2 + 20, 196}, 40);
    image.Draw(number, {100 - total / 2 + 46, 196 - number.height() / 2.0f});
    return image;
}

void AddPowerUps(Sprites& sprites) {
    // Reset the bar: a gauge with its fill running back to empty.
    sprites.push_back({"powerup_reset_bar", DrawPowerUp({}, kWhite, 20, [](Image& image, Vec c) {
                           Shape trough = RoundedBox(c + Vec{0, 18}, {50, 13}, 13);
                           image.Fill(Grow(trough, 4), Lighter(kPanelEdge, 0.3f));
                           image.Fill(trough, Hex(0x080520));
                           // The gradient spans the whole trough while the fill covers only its
                           // left end, from 0.01 to 0.31 along it. It therefore stays yellow to
                           // orange, as a nearly empty gauge would.
                           image.Fill(RoundedBox(c + Vec{-34, 18}, {15, 9}, 9),
                                      Linear(c - Vec{50, 0}, c + Vec{50, 0},
                                             {{0, Hex(0xFFD23F)}, {1, Hex(0xE8323C)}}));
                           Shape arrow = icons::Restart(c + Vec{0, -24}, 74);
                           image.Fill(Move(arrow, {0, 3}), Rgba{0, 0, 0, 0.4f}, 3);
                           image.Fill(arrow, kWhite);
                       })});
    // Remove the black balls: a black ball bursting.
    sprites.push_back({"powerup_black_balls", DrawPowerUp({}, kWhite, 60, [](Image& image, Vec c) {
                           for (int i = 0; i < 8; ++i) {
                               // The extra 22.5 degrees sets the rays evenly on either side of the
                               // vertical, so none points straight up.
                               image.Fill(Rotate(Capsule(c + Vec{0, -44}, c + Vec{0, -58}, 4), c,
                                                 45.0f * i + 22.5f),
                                          kGold);
                           }
                           image.DrawCentred(DrawBall(5, 160), c, 86);
                       })});
    // Remove the most frequent colour: three balls of one colour in a target.
    sprites.push_back({"powerup_most_color", DrawPowerUp({}, kWhite, 120, [](Image& image, Vec c) {
                           image.Fill(Ring(c, 52, 5), WithAlpha(kStop, 0.9f));
                           image.DrawCentred(DrawBall(3, 160), c + Vec{-22, 14}, 50);
                           image.DrawCentred(DrawBall(3, 160), c + Vec{22, 14}, 50);
                           // The upper ball is drawn last, so it lies in front where it overlaps
                           // the two below.
                           image.DrawCentred(DrawBall(3, 160), c + Vec{0, -24}, 50);
                       })});
    // Remove the two bottom rows: two rows of balls under a flash.
    sprites.push_back(
        {"powerup_two_rows", DrawPowerUp({}, kWhite, 150, [](Image& image, Vec c) {
             const int colours[] = {0, 4, 1, 3, 2, 0, 3, 4};
             for (int i = 0; i < 8; ++i) {
                 // The first four entries form the upper row and the rest the lower one. Centres
                 // are 24 apart for balls 28 wide, so neighbours overlap slightly.
                 Vec at = c + Vec{-36.0f + 24 * (i % 4), i < 4 ? -10.0f : 16.0f};
                 image.DrawCentred(DrawBall(colours[i], 160), at, 28);
             }
             Shape arrowDown =
                 Grow(Polygon({c + Vec{-14, -50}, c + Vec{14, -50}, c + Vec{0, -30}}), 2);
             image.Fill(arrowDown, kWhite);
             // The flash lies at y 3, midway between the rows at -10 and 16, and is painted after
             // the balls so that it shines over them.
             image.Fill(RoundedBox(c + Vec{0, 3}, {56, 3}, 3), Rgba{1, 1, 1, 0.9f}, 3);
             image.Fill(RoundedBox(c + Vec{0, 3}, {60, 10}, 10), Rgba{1, 0.9f, 0.5f, 0.35f}, 8);
         })});
}

}  // namespace

void AddItems(Sprites& sprites) {
    sprites.push_back({"gold", DrawCoin(96)});
    sprites.push_back({"trophy", DrawTrophy(160)});
    sprites.push_back({"logo", DrawLogo()});
    AddPowerUps(sprites);
}

}  // namespace artgen
