#include <array>
#include <string>

#include "Icons.h"
#include "Palette.h"
#include "Sprites.h"
#include "Text.h"

// The six tutorial pages, drawn from the game's own art: drag, drop, a group of four, a combo,
// the bar and its black ball, and the power-ups; each on a card with room for its texts.
namespace artgen {

namespace {

constexpr int kPage = 560;
constexpr float kCell = 64;

class Page {
public:
    Page() : image(kPage, kPage) {
        for (int colour = 0; colour < kBallColours; ++colour) {
            balls_[colour] = DrawBall(colour, 160);
        }
        const Shape frame = RoundedBox(image.centre(), {kPage / 2.0f - 6, kPage / 2.0f - 6}, 34);
        image.Fill(Grow(frame, 4), WithAlpha(kPanelEdge, 0.9f));
        image.Fill(frame, Linear({0, 0}, {0, kPage}, {{0, kNightTop}, {1, kNightBottom}}));
    }

    // The centre of the cell (row, column) of the little board drawn on the page.
    Vec Cell(int row, int column) const {
        return {origin_.x + cell_ * (column + 0.5f), origin_.y + cell_ * (row + 0.5f)};
    }

    // Lays out a board of `rows` by `columns` cells whose top-left corner is at `origin`.
    void Board(Vec origin, int rows, int columns, float cell = kCell) {
        origin_ = origin;
        cell_ = cell;
        const Vec half{cell * columns / 2, cell * rows / 2};
        const Shape board = RoundedBox(origin + half, half + Vec{8, 8}, 18);
        image.Fill(board, Rgba{0.03f, 0.02f, 0.12f, 0.75f});
        image.Fill(Outline(board, 3), WithAlpha(kPanelEdge, 0.6f));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                Vec at = Cell(r, c);
                image.Fill(Circle(at + Vec{0, 1.5f}, cell * 0.42f), Rgba{1, 1, 1, 0.06f}, 2);
                image.Fill(Circle(at, cell * 0.42f), Rgba{0, 0, 0, 0.4f});
            }
        }
    }

    void Ball(int colour, Vec at, float opacity = 1) {
        image.DrawCentred(balls_[colour], at, cell_ - 4, opacity);
    }

    // Balls by rows of text: '.' empty, 'R' red, 'Y' yellow, 'P' purple, 'B' blue, 'G' green,
    // 'K' black.
    void Balls(std::initializer_list<const char*> rows, int firstRow) {
        int r = firstRow;
        for (const char* row : rows) {
            for (int c = 0; row[c]; ++c) {
                int colour = std::string("RYPBGK").find(row[c]);
                if (colour >= 0) {
                    Ball(colour, Cell(r, c));
                }
            }
            ++r;
        }
    }

    // A glossy white symbol with a dark edge, readable on any part of the page.
    void Mark(const Shape& shape, Rgba colour = kWhite) {
        image.Fill(Move(Grow(shape, 4), {0, 3}), Rgba{0, 0, 0, 0.35f}, 4);
        image.Fill(Grow(shape, 4), Hex(0x140C3A));
        image.Fill(shape, colour);
    }

    // A pointing hand whose fingertip touches `tip`.
    void Hand(Vec tip) {
        Shape finger = Capsule(tip + Vec{0, 10}, tip + Vec{0, 52}, 12);
        Shape palm = RoundedBox(tip + Vec{14, 84}, {30, 30}, 16);
        Shape knuckles = Union(Capsule(tip + Vec{26, 52}, tip + Vec{26, 66}, 11),
                               Capsule(tip + Vec{46, 58}, tip + Vec{46, 70}, 10));
        Shape thumb = Capsule(tip + Vec{-10, 78}, tip + Vec{-24, 60}, 10);
        Shape hand = Union(Union(finger, palm), Union(knuckles, thumb));
        image.Fill(Ring(tip, 22, 4), Rgba{1, 1, 1, 0.7f}, 2);
        image.Fill(Ring(tip, 36, 3), Rgba{1, 1, 1, 0.35f}, 2);
        Mark(hand, Hex(0xFFF4E6));
    }

    void Label(const std::string& text, int pixels, Vec centre, Rgba colour) {
        Image label = TextImage(text, pixels, colour, 4, Hex(0x140C3A));
        image.Draw(label, centre - Vec{label.width() / 2.0f, label.height() / 2.0f});
    }

    // A burst of light where balls explode.
    void Burst(Vec at, Rgba colour, float size) {
        image.Fill(Circle(at, size), Radial(at, size,
                                            {{0, Rgba{1, 1, 1, 0.9f}},
                                             {0.4f, WithAlpha(Lighter(colour, 0.4f), 0.6f)},
                                             {1, WithAlpha(colour, 0)}}));
        for (int i = 0; i < 8; ++i) {
            image.Fill(Rotate(Capsule(at - Vec{0, size * 0.55f}, at - Vec{0, size * 0.9f}, 4), at,
                              45.0f * i + 10),
                       Rgba{1, 1, 1, 0.85f}, 2);
        }
    }

    Image image;

private:
    std::array<Image, kBallColours> balls_{Image(1, 1), Image(1, 1), Image(1, 1),
                                           Image(1, 1), Image(1, 1), Image(1, 1)};
    Vec origin_;
    float cell_ = kCell;
};

// Page 1: drag the waiting shape sideways.
Image DragPage() {
    Page page;
    page.Board({88, 150}, 5, 6);
    page.Balls({"......", "....B.", "G..YBR", "RGPYPP"}, 1);
    for (int column : {2, 3}) {
        Vec top = page.Cell(0, column) - Vec{0, 90};
        page.image.Fill(RoundedBox(top + Vec{0, 150}, {28, 200}, 20), Rgba{1, 1, 1, 0.08f});
    }
    const Vec left = page.Cell(0, 2) - Vec{0, 90};
    const Vec right = page.Cell(0, 3) - Vec{0, 90};
    page.Ball(0, left - Vec{kCell, 0}, 0.2f);
    page.Ball(3, right + Vec{kCell, 0}, 0.2f);
    page.Ball(0, left);
    page.Ball(3, right);
    const Vec mid = (left + right) * 0.5f;
    page.Mark(icons::Arrow(mid - Vec{176, 0}, 90, false));
    page.Mark(icons::Arrow(mid + Vec{176, 0}, 90, true));
    page.Hand(right + Vec{14, 22});
    return page.image;
}

// Page 2: let go and the balls fall to the bottom of their columns.
Image DropPage() {
    Page page;
    page.Board({88, 150}, 5, 6);
    page.Balls({"......", "......", "G....R", "RG.YPP"}, 1);
    const Vec from = page.Cell(0, 2) - Vec{0, 90};
    // The paths of the fall, and the balls where they land.
    for (int i = 0; i < 6; ++i) {
        page.image.Fill(Circle(from + Vec{0, 52.0f + 40 * i}, 5), Rgba{1, 1, 1, 0.5f});
    }
    for (int i = 0; i < 4; ++i) {
        page.image.Fill(Circle(from + Vec{kCell, 52.0f + 40 * i}, 5), Rgba{1, 1, 1, 0.5f});
    }
    page.Ball(1, page.Cell(4, 2), 0.4f);
    page.Ball(2, page.Cell(3, 3), 0.4f);
    page.Ball(1, from);
    page.Ball(2, from + Vec{kCell, 0});
    // The arrow runs down between the shape's two columns, along their paths.
    const Vec down = page.Cell(2, 2) + Vec{kCell / 2, 0};
    page.Mark(Rotate(icons::Arrow(down, 80, true), down, 90));
    page.Hand(from + Vec{kCell + 16, 22});
    return page.image;
}

// Page 3: four or more of one colour touching explode.
Image GroupPage() {
    Page page;
    page.Board({88, 150}, 5, 6);
    page.Balls({"......", "......", "Y...B.", "RPY.BP"}, 1);
    const Vec cells[] = {page.Cell(2, 3), page.Cell(3, 2), page.Cell(3, 3), page.Cell(4, 3)};
    // The group glows and links up.
    for (Vec at : cells) {
        page.image.Fill(
            Circle(at, 40),
            Radial(at, 40, {{0, Rgba{0.6f, 1, 0.6f, 0.7f}}, {1, Rgba{0.3f, 1, 0.4f, 0}}}));
    }
    for (Vec at : {cells[0], cells[1], cells[3]}) {
        page.image.Fill(Capsule(at, cells[2], 6), Rgba{1, 1, 1, 0.8f});
    }
    for (Vec at : cells) {
        page.Ball(4, at);
    }
    page.Burst(page.Cell(1, 3) + Vec{0, -10}, BallColour(4), 60);
    page.Label("+104", 54, {280, 100}, Lighter(kGold, 0.3f));
    return page.image;
}

// Page 4: balls that fall after an explosion can set off another: a combo. Two boards side by
// side: the first explosion, then the one it sets off.
Image ComboPage() {
    Page page;
    constexpr float cell = 52;
    page.Board({30, 200}, 4, 4, cell);
    page.Balls({".R..", ".B..", "RBBY", "RRBG"}, 0);
    for (Vec at : {page.Cell(1, 1), page.Cell(2, 1), page.Cell(2, 2), page.Cell(3, 2)}) {
        page.image.Fill(Ring(at, cell * 0.5f, 4), Rgba{1, 0.85f, 0.3f, 0.95f});
    }
    page.Burst(page.Cell(2, 2) + Vec{-cell / 2, -cell / 2}, BallColour(3), 46);
    page.Label("x1", 48, {150, 170}, kWhite);

    page.Mark(icons::Arrow({280, 304}, 60, true));

    page.Board({322, 200}, 4, 4, cell);
    page.Balls({"....", "....", "R..Y", "RR.G"}, 0);
    page.Ball(0, page.Cell(2, 1));
    page.Ball(0, page.Cell(0, 1), 0.3f);
    page.Mark(Rotate(icons::Arrow(page.Cell(1, 1), 44, true), page.Cell(1, 1), 90));
    for (Vec at : {page.Cell(2, 0), page.Cell(2, 1), page.Cell(3, 0), page.Cell(3, 1)}) {
        page.image.Fill(Ring(at, cell * 0.5f, 4), Rgba{1, 0.85f, 0.3f, 0.95f});
    }
    page.Burst(page.Cell(2, 1) + Vec{-cell / 2, cell / 2}, BallColour(0), 46);
    page.Label("x2", 56, {442, 170}, Lighter(kWarm, 0.2f));
    // The word "combo" is laid over the picture by the game, in the player's language.
    return page.image;
}

// Page 5: each turn fills the bar; when it is full a black ball drops.
Image BarPage() {
    Page page;
    page.Board({88, 214}, 4, 6);
    page.Balls({"......", "......", "Y.R.B.", "PRRGBY"}, 0);
    const Shape trough = RoundedBox({280, 92}, {190, 22}, 22);
    page.image.Fill(
        Grow(trough, 6),
        Linear({0, 64}, {0, 120}, {{0, Lighter(kPanelEdge, 0.3f)}, {1, Darker(kPanelEdge, 0.3f)}}));
    page.image.Fill(
        trough,
        Linear({90, 0}, {470, 0}, {{0, Hex(0xFFD23F)}, {0.6f, Hex(0xFF7A1A)}, {1, Hex(0xE8323C)}}));
    page.image.Fill(RoundedBox({280, 84}, {180, 6}, 6), Rgba{1, 1, 1, 0.45f}, 2);
    page.image.Fill(Grow(trough, 12), Rgba{1, 0.6f, 0.2f, 0.25f}, 16);
    const Vec drop = page.Cell(1, 3);
    for (int i = 0; i < 3; ++i) {
        page.image.Fill(Circle(drop - Vec{0, 36.0f + 16 * i}, 4 - i), Rgba{1, 1, 1, 0.5f});
    }
    page.Ball(5, drop);
    page.Ball(5, page.Cell(2, 3), 0.35f);
    page.Mark(Rotate(icons::Arrow(drop + Vec{80, 0}, 80, true), drop + Vec{80, 0}, 90));
    return page.image;
}

// The card a page lies on: its picture at the top, room for its texts below. The card is
// opaque, so that it hides the texts of the pages before it.
constexpr int kCardWidth = 580;
constexpr int kCardHeight = 880;

Image Card() {
    Image card(kCardWidth, kCardHeight);
    const Vec c = card.centre();
    const Shape body = RoundedBox(c, {c.x - 2, c.y - 2}, 36);
    card.Fill(Grow(body, 2), WithAlpha(Lighter(kPanelEdge, 0.2f), 0.9f));
    card.Fill(body, Linear({0, 0}, {0, kCardHeight},
                           {{0, Lighter(kPanelTop, 0.08f)}, {1, Darker(kPanelBottom, 0.15f)}}));
    return card;
}

Image PictureCard(const Image& picture) {
    Image card = Card();
    card.DrawCentred(picture, {kCardWidth / 2.0f, 290}, 540);
    return card;
}

// Page 6: gold buys the power-ups. A line of text heads the card; each power-up's text stands to
// the right of its art.
Image PowerUpCard(const Sprites& sprites) {
    Image card = Card();
    const char* names[] = {"powerup_reset_bar", "powerup_black_balls", "powerup_most_color",
                           "powerup_two_rows"};
    for (int i = 0; i < 4; ++i) {
        const Vec at{100, 240 + 175.0f * i};
        card.Fill(RoundedBox({kCardWidth / 2.0f, at.y}, {266, 80}, 28), Rgba{0, 0, 0, 0.18f});
        for (const Sprite& sprite : sprites) {
            if (sprite.name == names[i]) {
                card.DrawCentred(sprite.image, at, 125);
            }
        }
    }
    return card;
}

}  // namespace

void AddTutorial(Sprites& sprites) {
    Image pages[] = {PictureCard(DragPage()),  PictureCard(DropPage()), PictureCard(GroupPage()),
                     PictureCard(ComboPage()), PictureCard(BarPage()),  PowerUpCard(sprites)};
    for (int i = 0; i < 6; ++i) {
        sprites.push_back({"tutorial_page_" + std::to_string(i + 1), std::move(pages[i])});
    }
}

}  // namespace artgen
