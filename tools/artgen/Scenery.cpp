#include <cstdint>

#include "AppIcon.h"
#include "Palette.h"
#include "Sprites.h"

namespace artgen {

namespace {

// A fixed sequence of numbers from 0 to 1, so the scenery is the same on every build.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

Image DrawBackground() {
    Image image(720, 1440);
    const Shape all = RoundedBox(image.centre(), {360, 720}, 0);
    image.Fill(
        all,
        Linear({0, 0}, {0, 1440},
               {{0, kNightTop}, {0.55f, Mix(kNightTop, kNightBottom, 0.6f)}, {1, kNightBottom}}));
    // Large soft lights in the ball colours, far in the back.
    Scatter scatter(7);
    for (int i = 0; i < 14; ++i) {
        Vec at{scatter.Next() * 720, scatter.Next() * 1440};
        float radius = 60 + scatter.Next() * 120;
        Rgba tone = WithAlpha(BallColour(i % 5), 0.07f + 0.05f * scatter.Next());
        image.Fill(Circle(at, radius), tone, radius * 0.8f);
    }
    // Faint diagonal stripes give the night some texture.
    for (int i = -20; i < 30; ++i) {
        float x = i * 60.0f;
        image.Fill(Capsule({x, 0}, {x + 720, 1440}, 9), Rgba{1, 1, 1, 0.018f}, 2);
    }
    for (int i = 0; i < 90; ++i) {
        Vec at{scatter.Next() * 720, scatter.Next() * 1440};
        float radius = 0.8f + scatter.Next() * 1.8f;
        image.Fill(Circle(at, radius), Rgba{1, 1, 1, 0.25f + 0.5f * scatter.Next()}, 1.5f);
    }
    return image;
}

// The board fits the 8 columns by 10 rows of cells, 90 pixels each. It is pale, so that the
// faint shadow of a lane indicator and its red warning both read on it.
Image DrawBoard() {
    constexpr int kCell = 90;
    Image image(8 * kCell, 10 * kCell);
    const Vec c = image.centre();
    const Shape frame = RoundedBox(c, {c.x, c.y}, 26);
    image.Fill(frame, Linear({0, 0}, {0, 900}, {{0, Hex(0xE7E2F8)}, {1, Hex(0xCDD4EF)}}));
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 8; ++column) {
            Vec cell{kCell * (column + 0.5f), kCell * (row + 0.5f)};
            // A shallow dip where a ball rests: shaded above, a rim of light below.
            image.Fill(Circle(cell + Vec{0, 2}, 38), Rgba{1, 1, 1, 0.8f}, 2);
            image.Fill(Circle(cell, 38), Linear(cell - Vec{0, 38}, cell + Vec{0, 38},
                                                {{0, Hex(0xADA9D4)}, {1, Hex(0xD0CFEB)}}));
        }
    }
    // The two top rows are where a new shape must fit: a line marks their floor.
    image.Fill(Capsule({14, 2 * kCell}, {8 * kCell - 14.0f, 2 * kCell}, 2),
               Rgba{0.9f, 0.3f, 0.35f, 0.6f});
    image.Fill(Outline(Grow(RoundedBox(c, {c.x - 3, c.y - 3}, 23), 0), 5),
               Linear({0, 0}, {0, 900}, {{0, kPanelEdge}, {1, Darker(kPanelEdge, 0.3f)}}));
    return image;
}

// A column-high stripe, white and opaque so that the game's tint shows at its full strength.
Image DrawLane() {
    Image image(90, 900);
    const Vec c = image.centre();
    image.Fill(RoundedBox(c, {42, 448}, 30), kWhite, 3);
    return image;
}

// The gauge's trough, 448 x 40 on the game screen, and its fill, which stretches from the
// trough's left end over its well.
Image DrawBarFrame() {
    Image image(560, 50);
    const Vec c = image.centre();
    const Shape outer = RoundedBox(c, {276, 22}, 22);
    image.Shadow(outer, {0, 2}, 4, 0.4f);
    image.Fill(outer, Linear({0, 2}, {0, 48},
                             {{0, Lighter(kPanelEdge, 0.3f)}, {1, Darker(kPanelEdge, 0.3f)}}));
    image.Fill(RoundedBox(c, {268, 16}, 16),
               Linear({0, 9}, {0, 41}, {{0, Hex(0x060417)}, {1, Hex(0x1D1648)}}));
    return image;
}

Image DrawBarFill() {
    Image image(560, 34);
    const Vec c = image.centre();
    const Shape fill = RoundedBox(c, {278, 16}, 16);
    image.Fill(fill, Linear({0, 0}, {560, 0},
                            {{0, Hex(0xFFD23F)}, {0.6f, Hex(0xFF7A1A)}, {1, Hex(0xE8323C)}}));
    image.Fill(Intersect(fill, RoundedBox(c - Vec{0, 6}, {266, 5}, 5)),
               Linear({0, 6}, {0, 18}, {{0, Rgba{1, 1, 1, 0.6f}}, {1, Rgba{1, 1, 1, 0.1f}}}), 2);
    image.Fill(Outline(fill, 2), Rgba{0.5f, 0.1f, 0, 0.35f});
    return image;
}

Image DrawPanel(int width, int height) {
    Image image(width, height);
    const Vec c = image.centre();
    const Vec half{c.x - 14, c.y - 14};
    const Shape body = RoundedBox(c, half, 44);
    image.Shadow(body, {0, 8}, 16, 0.5f);
    image.Fill(Grow(body, 6),
               Linear({0, 0}, {0, static_cast<float>(height)},
                      {{0, Lighter(kPanelEdge, 0.35f)}, {1, Darker(kPanelEdge, 0.25f)}}));
    image.Fill(
        body, Linear({0, 0}, {0, static_cast<float>(height)}, {{0, kPanelTop}, {1, kPanelBottom}}));
    // A thin inner line of light along the top edge.
    image.Fill(Intersect(Outline(Grow(body, -4), 2),
                         RoundedBox(c - Vec{0, half.y * 0.93f}, {half.x, half.y * 0.08f}, 0)),
               Rgba{1, 1, 1, 0.18f});
    return image;
}

// A sunken box for a table of figures on a panel.
Image DrawInset(int width, int height) {
    Image image(width, height);
    const Vec c = image.centre();
    const Shape box = RoundedBox(c, {c.x - 4, c.y - 4}, 30);
    image.Fill(Grow(box, 3), Rgba{1, 1, 1, 0.22f}, 2);
    image.Fill(box, Linear({0, 0}, {0, static_cast<float>(height)},
                           {{0, Hex(0x120C3A, 0.9f)}, {1, Hex(0x1C1550, 0.9f)}}));
    // The light falls from above: a shadow inside the top edge.
    image.Fill(Subtract(box, Move(box, {0, 8})), Rgba{0, 0, 0, 0.3f}, 6);
    return image;
}

}  // namespace

void AddScenery(Sprites& sprites) {
    // Shown whole under the splash on the first frame: read as fast as can be.
    sprites.push_back({"background", DrawBackground(), true});
    sprites.push_back({"board", DrawBoard()});
    // The desktop window's icon in the task bar and the window switcher.
    sprites.push_back({"window_icon", DrawAppIcon(64, false)});
    sprites.push_back({"lane", DrawLane()});
    sprites.push_back({"bar_frame", DrawBarFrame()});
    sprites.push_back({"bar_fill", DrawBarFill()});
    sprites.push_back({"panel", DrawPanel(600, 800)});
    // The tutorial's panel, the settings menu's column and the cards of the menu screens, at the
    // shapes they are shown at.
    sprites.push_back({"panel_tall", DrawPanel(640, 1100)});
    sprites.push_back({"panel_column", DrawPanel(140, 673)});
    sprites.push_back({"panel_square", DrawPanel(600, 600)});
    sprites.push_back({"score_table", DrawInset(500, 340)});
    sprites.push_back({"counter", DrawInset(300, 88)});
    // A row of the records table, and the banner of a replay.
    sprites.push_back({"record_row", DrawInset(600, 84)});
    sprites.push_back({"banner", DrawInset(240, 84)});
}

}  // namespace artgen
