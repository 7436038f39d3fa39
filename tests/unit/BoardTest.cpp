/*
 * Checks the board's cells, the search for groups, and the explosions and falls that follow. A
 * test loads a game, drops the shape and lays out balls with Board, whose last string is the
 * bottom row, 9. It then asks the game directly or lets frames run its states. In a ball, gridX is
 * the row and gridY the column.
 */
#include "GameFixture.h"

using manager::GameManager;

using BoardTest = GameFixture;

// Cells are 90 units apart: (314 + 316) / 7 across and (192 + 618) / 9 down, with y falling as the
// row number rises.
TEST_F(BoardTest, CellCentresAndQueries) {
    GameManager& game = LoadGame();
    DropShape();
    EXPECT_EQ(game.gridArea[0][0].gridPosition.x, -316);
    EXPECT_EQ(game.gridArea[0][0].gridPosition.y, 192);
    EXPECT_EQ(game.gridArea[9][7].gridPosition.x, 314);
    EXPECT_EQ(game.gridArea[9][7].gridPosition.y, -618);

    // Six strings fill rows 4 to 9 of column 1. The lowest free row is then 3 there and 9 in the
    // empty column 0; a full column gives -1.
    Board({".R......", ".R......", ".R......", ".R......", ".R......", ".R......"});
    manager::BallScript probe;
    probe.gridY = 0;
    EXPECT_EQ(game.FindGround(probe), 9);
    probe.gridY = 1;
    EXPECT_EQ(game.FindGround(probe), 3);
    Board(std::vector<std::string>(10, ".R......"));
    EXPECT_EQ(game.FindGround(probe), -1);

    // Rows and columns off the board give null, so callers can ask for a neighbour without
    // checking the edges first.
    EXPECT_EQ(game.GetBall(10, 0), nullptr);
    EXPECT_EQ(game.GetBall(-1, 3), nullptr);
    EXPECT_EQ(game.GetBall(4, 8), nullptr);
    ASSERT_NE(game.GetBall(9, 1), nullptr);
    // An emptied cell keeps its old reference but names no ball.
    game.gridArea[9][1].isFull = false;
    EXPECT_EQ(game.GetBall(9, 1), nullptr);
}

// A group needs four balls of one colour joined by their sides.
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
        // Without a group the result is empty and may not be dereferenced, so it is counted as 0.
        EXPECT_EQ(group ? static_cast<int>(group->size()) : 0, c.expectedSize);
        gm->ClearAllFlags();
    }
}

TEST_F(BoardTest, AGroupIsListedFromTheBallThatCameToRestFirst) {
    LoadGame();
    DropShape();
    // Balls come to rest bottom first: the fill starts at the bottom and climbs.
    Board({"..B.....", "..B.....", "..B.....", "..B....."});
    auto group = gm->TraverseList();
    ASSERT_TRUE(group);
    std::vector<int> rows;
    for (auto& ball : *group) {
        rows.push_back(ball->gridX);
    }
    EXPECT_EQ(rows, (std::vector<int>{9, 8, 7, 6}));

    // Of two groups, the one whose first ball came to rest first: row 9 before row 8.
    Board({"BBBB.GGG", "....GGGG"});
    group = gm->TraverseList();
    ASSERT_TRUE(group);
    // Colour 4 is G here: its four balls in row 9 and three in row 8 make the 7, though the B
    // group stands further left.
    EXPECT_EQ((*group)[0]->color, 4);
    EXPECT_EQ(group->size(), 7u);
}

// The six G balls are one group: three in column 3 and three beside them in the bottom row. Their
// going frees three cells in column 3, so the four balls above fall three rows each, from rows 3
// to 6 into rows 6 to 9.
TEST_F(BoardTest, TheBallsAboveAnExplosionFallToTheCellsTheGameGivesThem) {
    LoadGame();
    DropShape();
    Board({"...R....", "...Y....", "...P....", "...B....", "...G....", "...G....", "GGGG...."},
          {.state = GameManager::TRAVERSING});
    ASSERT_TRUE(RunUntil([&] { return gm->State() == GameManager::STARTING; }));
    const std::vector<std::string> after = {"........", "........", "........", "........",
                                            "........", "........", "...R....", "...Y....",
                                            "...P....", "...B...."};
    // The game's own rows and the balls on the screen are compared apart, since one could be right
    // while the other is not.
    EXPECT_EQ(gm->Model().Rows(), after);
    EXPECT_EQ(Rows(), after) << "every ball stands in the cell the game gives it";
    for (int row = 6; row < 10; ++row) {
        ASSERT_NE(gm->GetBall(row, 3), nullptr);
        EXPECT_EQ(gm->GetBall(row, 3)->object().localPosition.y,
                  gm->gridArea[row][3].gridPosition.y);
        EXPECT_EQ(gm->GetBall(row, 3)->gridX, row);
    }
    // Each fallen ball is listed again as it comes to rest: equal falls in the order the balls
    // were made, the lowest first.
    ASSERT_EQ(gm->gridBalls.size(), 8u);
    // The four balls left keep their places in the list from their first landing, so the second
    // listing starts at index 4 with row 9 and ends at index 7 with row 6.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gm->gridBalls[4 + k]->gridX, 9 - k);
    }
}

// The single R makes no group, so the black balls get their turn. Four stand in the bottom row;
// the one in row 8 is not taken.
TEST_F(BoardTest, BlackBallsOfTheBottomRowExplodeWhenNoGroupIsLeft) {
    LoadGame();
    DropShape();
    Board({"K.......", "KR.K..KK"}, {.state = GameManager::TRAVERSING});
    tw.Frames(1);
    ASSERT_EQ(gm->State(), GameManager::EXPLODING);
    ASSERT_TRUE(gm->ballsToExplode);
    EXPECT_EQ(gm->ballsToExplode->size(), 4u);
}

// The counts follow from the rows: the two bottom rows hold 2 + 2 balls and leave the R above, and
// Y wins as the most frequent colour with 4 against 3 G and 1 R.
TEST_F(BoardTest, TheScreensSelectionsAreTheBallsOfTheGamesCells) {
    struct Case {
        const char* name;
        manager::BallList (*select)(GameManager&);
        std::vector<std::string> rows;
        std::size_t count;
    };
    const Case cases[] = {
        {"two bottom rows",
         [](GameManager& g) { return g.ExplodeTwoRows(); },
         {"R.......", "YB......", "G.K....."},
         4},
        {"every black ball",
         [](GameManager& g) { return g.FindBlackBalls(); },
         {"K.......", "RK......", "G.K....."},
         3},
        {"the most frequent colour",
         [](GameManager& g) { return g.DestroyMaxColor(); },
         {"Y.......", "RY.G....", "GYGY...."},
         4},
        {"black balls of the bottom row",
         [](GameManager& g) { return g.DestroyBlackBalls(); },
         {"K.......", "KR.K..K."},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGame();
        DropShape();
        Board(c.rows);
        const manager::BallList found = c.select(*gm);
        EXPECT_EQ(found.size(), c.count);
        for (const auto& ball : found) {
            ASSERT_TRUE(ball);
            // Compares addresses: the list must hold the cell's own ball, not another one like it.
            EXPECT_EQ(gm->GetBall(ball->gridX, ball->gridY), ball.get());
        }
    }

    // The flood fill from one ball appends its group once.
    Board({"..B.....", ".BB.....", "..BR...."});
    manager::BallList group;
    gm->FindAdjacentBalls(3, gm->GetBall(9, 2), group);
    // This ball was already reached from the first one, so the second call must add nothing and
    // the size stays 4.
    gm->FindAdjacentBalls(3, gm->GetBall(8, 1), group);
    EXPECT_EQ(group.size(), 4u);
    gm->ClearAllFlags();
}
