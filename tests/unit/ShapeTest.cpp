/*
 * Checks which shapes are drawn, where their balls wait, and when a shape no longer fits. The draw
 * test needs no fixture: it ticks fresh games and counts what comes. The others load the game
 * through the fixture, place a board and a shape of a chosen kind, then read the ball positions,
 * the game-over flag or the lane tints. In the board strings, row 0 is the top and K fills a cell.
 */
#include <map>

#include "GameFixture.h"

using manager::GameManager;

using ShapeTest = GameFixture;

namespace {

// Comparing tints as text with three decimals spares the tests an exact match of floats.
std::string LaneTint(const GameManager& game, int lane) {
    return game.laneIndicators[lane]->GetComponent<platform::Image>()->color.ToString();
}

}  // namespace

TEST(ShapeDrawTest, KindsAndColoursComeInTheirProportions) {
    std::map<int, int> kinds;
    std::map<int, int> colors;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        // Each draw is the first shape of a new game, not one of a run from a single game.
        const game::Step step = game::Tick(game::Game::New(static_cast<std::uint32_t>(i), 0));
        ASSERT_TRUE(step.game.shape());
        ++kinds[game::CodeOf(step.game.shape()->kind)];
        for (game::Colour colour : step.game.shape()->colours) {
            ++colors[game::CodeOf(colour)];
        }
    }
    // The weights add up to 15, so a unit is 6000 / 15 = 400 draws: kind 2 is expected 400 times,
    // give or take 60, and kind 3 1600 times, give or take 240.
    const double unit = draws / 15.0;
    const int weights[] = {3, 3, 1, 4, 4};
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_NEAR(kinds[kind], weights[kind] * unit, 0.15 * weights[kind] * unit) << kind;
    }
    int total = 0;
    for (auto& [color, count] : colors) {
        total += count;
    }
    // Shapes hold one to three balls, so the shares are taken of the balls counted, not of the
    // draws.
    for (int color = 0; color < 5; ++color) {
        EXPECT_NEAR(colors[color], total / 5.0, total * 0.03) << color;
    }
    EXPECT_EQ(colors.count(5), 0u);
}

TEST_F(ShapeTest, ShapeBallsStandAboveTheSpawnColumnsInTheirOrder) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    std::map<int, std::vector<std::pair<float, float>>> expected = {
        {0, {{-46, 337}, {44, 337}}},
        {1, {{-46, 427}, {-46, 337}}},
        {2, {{-46, 337}}},
        {3, {{-46, 427}, {-46, 337}, {44, 337}}},
        {4, {{44, 427}, {44, 337}, {-46, 337}}},
    };
    for (int kind = 0; kind < 5; ++kind) {
        WaitingShape(*game::ShapeKindOf(kind));
        std::vector<std::pair<float, float>> positions;
        for (auto& ball : *game.balls.currentShapeBalls) {
            positions.push_back({ball->object().localPosition.x, ball->object().localPosition.y});
            EXPECT_EQ(ball->gridX, 0);
            EXPECT_EQ(ball->gridY, 0);
        }
        // Order counts as well as place: kind 1 must list its upper ball, at 427, before the lower
        // one at 337.
        EXPECT_EQ(positions, expected[kind]);
        EXPECT_EQ(game.balls.shape, kind);
    }
}

using FitTest = GameFixture;

TEST_F(FitTest, TopRowFullButOneCell) {
    struct Case {
        int kind;
        bool rowOneFree;
        bool gameOver;
    };
    const Case cases[] = {
        {2, true, false}, {0, true, true},  {3, true, true},
        {4, true, true},  {1, true, false}, {1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " row 1 free " << c.rowOneFree);
        LoadGame();
        // Free cells further down play no part.
        std::vector<std::string> rows(10, "........");
        // Only column 5 is open. A single ball fits there and an upright pair needs row 1 free
        // too, while kinds 0, 3 and 4 are two columns wide and never fit.
        rows[0] = "KKKKK.KK";
        rows[1] = c.rowOneFree ? "........" : ".....K..";
        NextShape(rows, *game::ShapeKindOf(c.kind));
        tw.Frames(1);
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
    const Case cases[] = {
        {0, 0, 4, true, true}, {1, 1, 3, true, false}, {2, 1, 3, false, false},
        {3, 1, 3, true, true}, {4, 1, 4, true, true},  {4, 1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        std::vector<std::string> rows(10, "........");
        rows[c.row][c.column] = 'K';
        Board(rows);
        // Lane 1 has a colour of its own, to see that one-column kinds leave it be.
        gm->laneIndicators[1]->GetComponent<platform::Image>()->color = {0, 0, 1, 1};
        // The shape comes after the board and the blue tint, so the tints read below are those its
        // arrival leaves.
        WaitingShape(*game::ShapeKindOf(c.kind));
        EXPECT_FALSE(gm->gameOver) << "the shape fits elsewhere";
        EXPECT_EQ(LaneTint(*gm, 0), c.lane0 ? forbidden : neutral);
        const bool usesLane1 = c.kind == 0 || c.kind == 3 || c.kind == 4;
        const std::string untouched = platform::Color{0, 0, 1, 1}.ToString();
        // One blocked ball forbids every lane the shape uses: kind 4 is two high in column 4, so a
        // ball at row 1 there tints both lanes, but one in column 3 tints neither.
        EXPECT_EQ(LaneTint(*gm, 1), usesLane1 ? (c.lane1 ? forbidden : neutral) : untouched);
    }
}
