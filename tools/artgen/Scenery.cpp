#include <cstdint>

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

// The board fits the 8 columns by 10 rows of cells, 90 pixels each.
Image DrawBoard() {
    constexpr int kCell = 90;
    Image image(8 * kCell, 10 * kCell);
    const Vec c = image.centre();
    const Shape frame = RoundedBox(c, {c.x, c.y}, 26);
    image.Fill(frame,
               Linear({0, 0}, {0, 900}, {{0, Hex(0x120C38, 0.78f)}, {1, Hex(0x07122E, 0.86f)}}));
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 8; ++column) {
            Vec cell{kCell * (column + 0.5f), kCell * (row + 0.5f)};
            // A shallow dip where a ball rests: dark above, a rim of light below.
            image.Fill(Circle(cell + Vec{0, 2}, 38), Rgba{1, 1, 1, 0.07f}, 2);
            image.Fill(Circle(cell, 38),
                       Linear(cell - Vec{0, 38}, cell + Vec{0, 38},
                              {{0, Hex(0x000000, 0.45f)}, {1, Hex(0x1A1450, 0.35f)}}));
        }
    }
    // The two top rows are where a new shape must fit: a faint line marks their floor.
    image.Fill(Capsule({14, 2 * kCell}, {8 * kCell - 14.0f, 2 * kCell}, 1.5f),
               Rgba{1, 0.45f, 0.45f, 0.35f});
    image.Fill(Outline(Grow(RoundedBox(c, {c.x - 3, c.y - 3}, 23), 0), 4),
               Linear({0, 0}, {0, 900},
                      {{0, WithAlpha(kPanelEdge, 0.8f)}, {1, WithAlpha(kPanelEdge, 0.35f)}}));
    return image;
}

// A column-high stripe, white so that the game's tint shows as it is.
Image DrawLane() {
    Image image(90, 900);
    const Vec c = image.centre();
    image.Fill(
        RoundedBox(c, {40, 446}, 30),
        Linear({0, 0}, {0, 900},
               {{0, Rgba{1, 1, 1, 1}}, {0.8f, Rgba{1, 1, 1, 0.85f}}, {1, Rgba{1, 1, 1, 0.4f}}}),
        3);
    return image;
}

Image DrawBarFrame() {
    Image image(560, 64);
    const Vec c = image.centre();
    const Shape outer = RoundedBox(c, {276, 30}, 30);
    image.Shadow(outer, {0, 3}, 5, 0.4f);
    image.Fill(outer, Linear({0, 2}, {0, 62},
                             {{0, Lighter(kPanelEdge, 0.3f)}, {1, Darker(kPanelEdge, 0.3f)}}));
    image.Fill(RoundedBox(c, {268, 22}, 22),
               Linear({0, 10}, {0, 54}, {{0, Hex(0x060417)}, {1, Hex(0x1D1648)}}));
    return image;
}

Image DrawBarFill() {
    Image image(560, 64);
    const Vec c = image.centre();
    const Shape fill = RoundedBox(c, {268, 22}, 22);
    image.Fill(fill, Linear({0, 0}, {560, 0},
                            {{0, Hex(0xFFD23F)}, {0.6f, Hex(0xFF7A1A)}, {1, Hex(0xE8323C)}}));
    image.Fill(Intersect(fill, RoundedBox(c - Vec{0, 9}, {258, 7}, 7)),
               Linear({0, 12}, {0, 30}, {{0, Rgba{1, 1, 1, 0.6f}}, {1, Rgba{1, 1, 1, 0.1f}}}), 2);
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

}  // namespace

void AddScenery(Sprites& sprites) {
    sprites.push_back({"background", DrawBackground()});
    sprites.push_back({"board", DrawBoard()});
    sprites.push_back({"lane", DrawLane()});
    sprites.push_back({"bar_frame", DrawBarFrame()});
    sprites.push_back({"bar_fill", DrawBarFill()});
    sprites.push_back({"panel", DrawPanel(600, 800)});
}

}  // namespace artgen
