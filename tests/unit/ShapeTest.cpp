/*
 * Draws shapes with ShapeGenerator in a loaded game and checks how often the kinds and colours
 * come, where the balls stand, when the game ends and how the lanes are tinted. A test loads the
 * game and drops the first shape, then marks cells of gridArea as full if it needs to, and draws.
 * A draw puts new balls into the world, so the loops destroy the balls of shapes they have
 * finished with before drawing again.
 */
#include <map>

#include "GameFixture.h"

using manager::GameManager;

using ShapeTest = GameFixture;

namespace {

// The tint as text with three decimals, which makes comparisons tolerant of tiny float differences
// and failures readable.
std::string LaneTint(const GameManager& game, int lane) {
    return game.laneIndicators[lane]->GetComponent<platform::Image>()->color.ToString();
}

}  // namespace

TEST_F(ShapeTest, KindsAndColoursComeInTheirProportions) {
    GameManager& game = LoadGame();
    DropShape();
    std::map<int, int> kinds;
    std::map<int, int> colors;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        game.balls = game.ShapeGenerator(game.balls);
        ++kinds[game.balls.shape];
        for (auto& ball : *game.balls.currentShapeBalls) {
            ++colors[ball->color];
            world().Destroy(ball->object());
        }
        if (i % 100 == 0) {
            tw.Frames(1);
        }
    }
    // The weights below add up to 15, so one unit is 6000 / 15 = 400 draws. Kind 0 is expected
    // 1200 times, give or take 180, and kind 2 400 times, give or take 60.
    const double unit = draws / 15.0;
    const int weights[] = {3, 3, 1, 4, 4};
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_NEAR(kinds[kind], weights[kind] * unit, 0.15 * weights[kind] * unit) << kind;
    }
    int total = 0;
    for (auto& [color, count] : colors) {
        total += count;
    }
    // At those weights the draws give about 14800 balls, so a colour is expected about 2960 times,
    // within 444.
    for (int color = 0; color < 5; ++color) {
        EXPECT_NEAR(colors[color], total / 5.0, total * 0.03) << color;
    }
    // count() doesn't add an entry, unlike the indexing above, so this shows that colour 5 was not
    // drawn.
    EXPECT_EQ(colors.count(5), 0u);
}

TEST_F(ShapeTest, ShapeBallsStandAboveTheSpawnColumnsInTheirOrder) {
    GameManager& game = LoadGame();
    DropShape();
    // The order of the balls counts as well as their places, since whole vectors are compared.
    // Columns and rows are 90 apart.
    std::map<int, std::vector<std::pair<float, float>>> expected = {
        {0, {{-46, 337}, {44, 337}}},
        {1, {{-46, 427}, {-46, 337}}},
        {2, {{-46, 337}}},
        {3, {{-46, 427}, {-46, 337}, {44, 337}}},
        {4, {{44, 427}, {44, 337}, {-46, 337}}},
    };
    std::map<int, bool> seen;
    // Stops once the five kinds have come. The rarest has a chance of 1 in 15, so 200 draws miss
    // it about once in a million runs.
    for (int i = 0; i < 200 && seen.size() < 5; ++i) {
        game.balls = game.ShapeGenerator(game.balls);
        std::vector<std::pair<float, float>> positions;
        for (auto& ball : *game.balls.currentShapeBalls) {
            positions.push_back({ball->object().localPosition.x, ball->object().localPosition.y});
            EXPECT_EQ(ball->gridX, 0);
            EXPECT_EQ(ball->gridY, 0);
            world().Destroy(ball->object());
        }
        EXPECT_EQ(positions, expected[game.balls.shape]);
        seen[game.balls.shape] = true;
    }
    EXPECT_EQ(seen.size(), 5u);
}

// Draws shapes until one of the kind comes, on a board set up by the test.
class FitTest : public GameFixture {
protected:
    // Shapes of other kinds are destroyed on the way; the balls of the wanted one stay in the
    // world, and gm->balls holds it on return.
    void MakeShapeOfKind(int kind, const std::function<void()>& beforeEachDraw = {}) {
        for (int i = 0; i < 500; ++i) {
            if (beforeEachDraw) {
                beforeEachDraw();
            }
            gm->balls = gm->ShapeGenerator(gm->balls);
            if (gm->balls.shape == kind) {
                return;
            }
            for (auto& ball : *gm->balls.currentShapeBalls) {
                world().Destroy(ball->object());
            }
        }
        FAIL() << "no shape of kind " << kind;
    }
};

TEST_F(FitTest, TopRowFullButOneCell) {
    struct Case {
        int kind;
        bool rowOneFree;
        bool gameOver;
    };
    // The top row is free at column 5 alone. Kind 2 needs that one cell, and kind 1 also needs the
    // cell in row 1 of the same column. Kinds 0, 3 and 4 are two columns wide and can't fit.
    const Case cases[] = {
        {2, true, false}, {0, true, true},  {3, true, true},
        {4, true, true},  {1, true, false}, {1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " row 1 free " << c.rowOneFree);
        LoadGame();
        DropShape();
        for (int column = 0; column < 8; ++column) {
            if (column != 5) {
                gm->gridArea[0][column].isFull = true;
            }
        }
        gm->gridArea[1][5].isFull = !c.rowOneFree;
        // Free cells further down play no part.
        MakeShapeOfKind(c.kind);
        // A verdict must come from the latest draw: on the way to kind 2, a kind 0 that doesn't
        // fit may have been drawn.
        EXPECT_EQ(gm->gameOver, c.gameOver);
    }
}

TEST_F(FitTest, BlockedSpawnLanesShowTheForbiddenTint) {
    struct Case {
        int kind;
        int row, column;
        bool lane0, lane1;
    };
    const std::string forbidden = "RGBA(1.000, 0.000, 0.000, 0.157)";
    const std::string neutral = GameManager::NeutralTint().ToString();
    // Kind 3 is two high on its left and kind 4 on its right. A full cell in row 1, column 3
    // therefore blocks kind 3 but not kind 4, and kind 2 needs no cell in row 1. A blocked
    // two-column kind tints both lanes.
    const Case cases[] = {
        {0, 0, 4, true, true}, {1, 1, 3, true, false}, {2, 1, 3, false, false},
        {3, 1, 3, true, true}, {4, 1, 4, true, true},  {4, 1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        LoadGame();
        DropShape();
        gm->gridArea[c.row][c.column].isFull = true;
        // Lane 1 has a colour of its own, to see that one-column kinds leave it be.
        MakeShapeOfKind(c.kind, [&] {
            // Set again before each draw, because a two-column shape drawn on the way to the
            // wanted kind repaints lane 1.
            gm->laneIndicators[1]->GetComponent<platform::Image>()->color = {0, 0, 1, 1};
        });
        EXPECT_FALSE(gm->gameOver) << "the shape fits elsewhere";
        EXPECT_EQ(LaneTint(*gm, 0), c.lane0 ? forbidden : neutral);
        const bool usesLane1 = c.kind == 0 || c.kind == 3 || c.kind == 4;
        const std::string untouched = platform::Color{0, 0, 1, 1}.ToString();
        EXPECT_EQ(LaneTint(*gm, 1), usesLane1 ? (c.lane1 ? forbidden : neutral) : untouched);
    }
}
