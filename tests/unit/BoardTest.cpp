/*
 * Checks the board's rules on layouts written as text: where a ball comes to rest, which balls
 * form a group, how gaps close and how balls are removed. The grid has 10 rows, counted from the
 * top, and 8 columns; a ball's gridX is its row and gridY its column. Board fills the bottom rows
 * from its strings, and the order in which balls enter gridBalls decides where the group search
 * starts.
 */
#include "GameFixture.h"

using manager::GameManager;

using BoardTest = GameFixture;

TEST_F(BoardTest, CellCentresAndQueries) {
    GameManager& game = LoadGame();
    DropShape();
    EXPECT_EQ(game.gridArea[0][0].gridPosition.x, -316);
    EXPECT_EQ(game.gridArea[0][0].gridPosition.y, 192);
    // Cells are 90 units apart: seven columns from -316 give 314, and nine rows down from 192 give
    // -618.
    EXPECT_EQ(game.gridArea[9][7].gridPosition.x, 314);
    EXPECT_EQ(game.gridArea[9][7].gridPosition.y, -618);

    Board({".R......", ".R......", ".R......", ".R......", ".R......", ".R......"});
    manager::BallScript probe;
    // A ball outside any world is enough here, as the search needs just its column.
    probe.gridY = 0;
    EXPECT_EQ(game.FindGround(probe), 9);
    probe.gridY = 1;
    // The six rows given fill rows 4 to 9 of column 1, so the lowest free one is 3. Once rows 0 to
    // 3 are filled too, -1 reports a full column.
    EXPECT_EQ(game.FindGround(probe), 3);
    for (int r = 0; r < 4; ++r) {
        Place(r, 1, 0);
    }
    EXPECT_EQ(game.FindGround(probe), -1);

    EXPECT_EQ(game.GetBall(10, 0), nullptr);
    EXPECT_EQ(game.GetBall(-1, 3), nullptr);
    EXPECT_EQ(game.GetBall(4, 8), nullptr);
    ASSERT_NE(game.GetBall(9, 1), nullptr);
    // An emptied cell keeps its old reference but names no ball.
    game.gridArea[9][1].isFull = false;
    EXPECT_EQ(game.GetBall(9, 1), nullptr);
}

TEST_F(BoardTest, FloodFillFindsConnectedGroupsInVisitOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int expectedSize;  // 0: no group
    };
    const Case cases[] = {
        {"three do not explode", {"RRR....."}, 0},
        {"four in a row", {"RRRR...."}, 4},
        {"an L of four", {"R.......", "RRR....."}, 4},
        {"a T of four", {".R......", "RRR....."}, 4},
        {"diagonals do not connect", {"R.R.....", ".R.R...."}, 0},
        {"a black ball splits a colour", {"RRKRR..."}, 0},
        {"black balls never group", {"KKKK...."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGame();
        DropShape();
        Board(c.rows);
        auto group = gm->TraverseList();
        EXPECT_EQ(group ? static_cast<int>(group->size()) : 0, c.expectedSize);
        // The search marks the balls it visits; the marks are cleared before another search.
        gm->ClearAllFlags();
    }
}

TEST_F(BoardTest, VerticalLineIsListedFromItsEarliestEntry) {
    LoadGame();
    DropShape();
    // Landed bottom first: the fill starts at the bottom and climbs.
    for (int r = 9; r >= 6; --r) {
        Place(r, 2, 3);
    }
    auto group = gm->TraverseList();
    ASSERT_TRUE(group);
    std::vector<int> rows;
    for (auto& ball : *group) {
        rows.push_back(ball->gridX);
    }
    EXPECT_EQ(rows, (std::vector<int>{9, 8, 7, 6}));

    gm->ClearAllFlags();
    // Now the ball of row 6 is the first entry, so the same line is listed from its top.
    std::reverse(gm->gridBalls.begin(), gm->gridBalls.end());
    group = gm->TraverseList();
    rows.clear();
    for (auto& ball : *group) {
        rows.push_back(ball->gridX);
    }
    // From the top the fill goes down; "above" is tried first, then left, right, below.
    EXPECT_EQ(rows, (std::vector<int>{6, 7, 8, 9}));
}

TEST_F(BoardTest, TwoGroupsGiveTheOneWhoseFirstEntryComesFirst) {
    LoadGame();
    DropShape();
    Board({"BBBB.GGG", "....GGGG"});
    // Board() lists row 8 before row 9, so the blue group's first entry comes first.
    auto group = gm->TraverseList();
    ASSERT_TRUE(group);
    EXPECT_EQ((*group)[0]->color, 3);
    // The green group has seven balls, yet the blue one of four is returned: order decides, not
    // size.
    EXPECT_EQ(group->size(), 4u);
}

TEST_F(BoardTest, GravityClosesAGapOfThreeInOnePassKeepingOrder) {
    LoadGame();
    DropShape();
    Board({"...R....", "...Y....", "...P....", "...B....", "...R....", "...Y....", "...P...."});
    // Empty rows 7 and 8 and 9 under the stack of four.
    for (int r = 7; r <= 9; ++r) {
        gm->BallDestroyer(r, 3);
    }
    // The result is the number of balls moved. The stack from rows 3 to 6 drops three rows in one
    // pass, so the blue ball goes from 6 to 9 and the red one from 3 to 6. A second pass finds
    // nothing to move.
    EXPECT_EQ(gm->MoveBallsDown(), 4);
    EXPECT_EQ(Rows()[9], "...B....");
    EXPECT_EQ(Rows()[8], "...P....");
    EXPECT_EQ(Rows()[7], "...Y....");
    EXPECT_EQ(Rows()[6], "...R....");
    EXPECT_EQ(Rows()[5], "........");
    EXPECT_EQ(gm->MoveBallsDown(), 0);
}

TEST_F(BoardTest, DestroyingABallTakesOutEveryEntryOfIt) {
    LoadGame();
    DropShape();
    auto& ball = Place(9, 0, 1);
    // Lists the same ball twice; an entry left behind would refer to a destroyed ball.
    gm->gridBalls.emplace_back(&ball);
    gm->BallDestroyer(9, 0);
    EXPECT_TRUE(gm->gridBalls.empty());
    EXPECT_FALSE(gm->gridArea[9][0].isFull);
}

TEST_F(BoardTest, BlackBallsOfTheBottomRowAreFound) {
    LoadGame();
    DropShape();
    Board({"K.......", "KR.K..KK"});
    auto found = gm->DestroyBlackBalls();
    // The bottom row holds black balls in columns 0, 3, 6 and 7. The fifth, in the row above, is
    // not included.
    EXPECT_EQ(found.size(), 4u);
    EXPECT_TRUE(gm->isBlackBallDead);
}
