/*
 * Plays turns on boards set up by hand and checks the turn state, score, bar, gold and screen that
 * follow. A test loads the game, lets it come to idle, lays out the balls and numbers with Board,
 * then runs frames. Where the exact step matters it runs a fixed number of frames; where only the
 * outcome matters it runs until a state or condition holds. Stored preferences outlast a reload
 * within a test, so cases run in a loop may build on the ones before.
 */
#include "GameFixture.h"
#include "conf/PrefKeys.h"
#include "platform/Log.h"

using manager::BallScript;
using manager::GameManager;

using TurnTest = GameFixture;

TEST_F(TurnTest, ATapDropsTheShapeAndTheNextShapeFollows) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    // Keep the first shape from making a group with anything: the board is empty.
    const int kind = game.balls.shape;
    // Read before the tap, which hands the shape over and leaves currentShapeBalls empty.
    const int released = static_cast<int>(game.balls.currentShapeBalls->size());
    std::vector<game::TurnState> seen;
    TapPanel();
    EXPECT_FALSE(game.balls.currentShapeBalls.has_value());
    EXPECT_EQ(game.ballCount, released);
    EXPECT_FALSE(game.isCombo);
    // A state is noted only when it differs from the last one, so `seen` lists changes and not
    // frames. INTERACTING comes up once before the next shape is there, so the run ends only when
    // a shape is waiting as well.
    ASSERT_TRUE(RunUntil([&] {
        if (seen.empty() || seen.back() != game.State()) {
            seen.push_back(game.State());
        }
        return game.State() == GameManager::INTERACTING && game.balls.currentShapeBalls;
    }));
    EXPECT_EQ(seen, (std::vector<game::TurnState>{GameManager::MOVING, GameManager::TRAVERSING,
                                                  GameManager::INTERACTING, GameManager::STARTING,
                                                  GameManager::INTERACTING}));
    EXPECT_EQ(game.barCount, 0);
    EXPECT_EQ(game.comboMultiplier, 1);
    // Kinds 0, 3 and 4 put a ball in row 9 of columns 3 and 4.
    if (kind == 0 || kind == 3 || kind == 4) {
        EXPECT_NE(game.GetBall(9, 3), nullptr);
        EXPECT_NE(game.GetBall(9, 4), nullptr);
    } else {
        EXPECT_NE(game.GetBall(9, 3), nullptr);
    }
}

TEST_F(TurnTest, FirstExplosionOfATurnTakesTheBarDownAndHoldsItsDisplay) {
    struct Case {
        int bar;
        int afterExplosion;
    };
    // The bar falls by 14 from 20 to 6. From 2 the same fall would give -12, but it stops at -10.
    for (const Case c : {Case{20, 6}, Case{2, -10}}) {
        SCOPED_TRACE(c.bar);
        GameManager& game = LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        Board({"RRRR...."}, {.bar = c.bar, .state = GameManager::TRAVERSING});
        tw.Frames(2);
        ASSERT_EQ(game.State(), GameManager::EXPLODING);
        EXPECT_EQ(game.barCount, c.afterExplosion);
        // Four balls at 26 points each.
        EXPECT_EQ(game.score, 104);
        EXPECT_LT(std::stoi(game.scoreText->text()), 104) << "the score counts up";
        // The text still shows the bar from before the explosion, 20/30 or 2/30, while barCount
        // has already moved.
        EXPECT_EQ(game.barText->text(), (c.bar > 0 ? std::to_string(c.bar) : "0") + "/30");
        ASSERT_TRUE(RunUntilState(GameManager::INTERACTING));
        // The pass that finds no more groups adds 10: 6 becomes 16 and -10 becomes 0.
        EXPECT_EQ(game.barCount, c.afterExplosion + 10);
        EXPECT_EQ(Rows()[9], "........");
        ASSERT_TRUE(RunUntil([&] { return game.scoreText->text() == "104"; }, 120));
        tw.Frames(1);
        EXPECT_EQ(game.barText->text(), std::to_string(std::max(0, c.afterExplosion + 10)) + "/30");
    }
}

TEST_F(TurnTest, AChainScoresDoubleAndLowersTheBarByItsSize) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    // Three blues fall onto two more once the reds between them explode.
    Board({"BBB.....", "RRRR....", "BB......"}, {.bar = 0, .state = GameManager::TRAVERSING});
    // Waits for the second explosion, since the score holds both groups only then.
    ASSERT_TRUE(RunUntil([&] { return game.comboMultiplier == 2 && game.animationPlaying; }));
    // Four reds give 4 * 26 = 104. The five blues give 5 * 26 = 130, doubled as the second link of
    // the chain to 260.
    EXPECT_EQ(game.score, 104 + 260);
    EXPECT_EQ(game.barCount, -10);
    ASSERT_TRUE(RunUntilState(GameManager::INTERACTING));
    EXPECT_EQ(game.barCount, 0);
}

TEST_F(TurnTest, AFullBarDropsABlackBallOntoAStack) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    Board({"...Y...."}, {.bar = 20, .state = GameManager::TRAVERSING});
    // One yellow makes no group, so the first frame adds 10 and fills the bar from 20 to 30. The
    // second frame spends it, while the text stays at 30/30 until isBarFull clears.
    tw.Frames(1);
    EXPECT_EQ(game.barCount, 30);
    tw.Frames(1);
    EXPECT_EQ(game.barCount, 0);
    EXPECT_EQ(game.barText->text(), "30/30");
    // Row 9 is the bottom, so row 8 is the cell on top of the yellow. It is marked full at once,
    // before the black ball has come to rest there.
    EXPECT_TRUE(game.gridArea[8][3].isFull) << "the only column with a full bottom cell";
    ASSERT_TRUE(RunUntil([&] { return !game.isBarFull; }, 120));
    tw.Frames(1);
    EXPECT_EQ(game.barText->text(), "0/30");
    ASSERT_TRUE(RunUntil([&] { return game.GetBall(8, 3) && !game.GetBall(8, 3)->moving; }));
    EXPECT_EQ(game.GetBall(8, 3)->color, 5);
    EXPECT_EQ(game.GetBall(8, 3)->object().tag(), "Black");
}

TEST_F(TurnTest, TheBarNeverReadsAboveItsFullMark) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    // The label is held at both ends: -10 reads as 0 and 37 as 30, while 29 and 30 pass unchanged.
    for (auto [count, shown] : {std::pair{-10, "0/30"}, std::pair{29, "29/30"},
                                std::pair{30, "30/30"}, std::pair{37, "30/30"}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(GameManager::BarLabel(count), shown);
    }
    // A count past the mark for a frame, before its black ball takes it down.
    Board({}, {.bar = 37});
    game.isBarFull = false;
    tw.Frames(1);
    EXPECT_EQ(game.barText->text(), "30/30");
    tw.Frames(60);
    EXPECT_LE(game.barParent->object().localScale.x, 1.0f);
}

TEST_F(TurnTest, NoBlackBallWhenNoColumnHasAStackWithRoom) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    Board({}, {.bar = 30});
    // Counted after Board has laid out its balls, so a difference could only come from a ball
    // dropped by the full bar. The bar is spent to 0 even though none falls.
    const auto before = world().FindObjectsOfType<manager::BallScript>().size();
    tw.Frames(1);
    EXPECT_EQ(game.barCount, 0);
    EXPECT_EQ(world().FindObjectsOfType<manager::BallScript>().size(), before);
}

TEST_F(TurnTest, BlackBallsInTheBottomRowGoWhenNoGroupIsLeft) {
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    // The three black balls lie in columns 0, 2 and 7 and don't touch, so they go for being in the
    // bottom row and score 3 * 26. The red stands on the one in column 2 and drops to row 9.
    Board({"..R.....", "K.K....K"}, {.state = GameManager::TRAVERSING});
    tw.Frames(2);
    ASSERT_EQ(game.State(), GameManager::EXPLODING);
    EXPECT_EQ(game.score, 3 * 26);
    ASSERT_TRUE(RunUntilState(GameManager::INTERACTING));
    EXPECT_EQ(Rows()[9], "..R.....");
}

TEST_F(TurnTest, GameOverPaysGoldAndStoresTheStatistics) {
    struct Case {
        int score;
        int gold;
        int earned;
    };
    // Gold is a hundredth of the score, rounded down: 1234 earns 12 and 99 earns 0. The order
    // matters, as HighScore isn't reset and the second case must find the 1234 left by the first.
    for (const Case c : {Case{1234, 50, 12}, Case{99, 50, 0}}) {
        SCOPED_TRACE(c.score);
        // Set again for each case, so that both start from the same gold, games and total.
        prefs().SetInt("Gold", c.gold);
        prefs().SetInt("gamesPlayed", 2);
        prefs().SetFloat("totalScore", 100);
        GameManager& game = LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        // The next shape finds no room.
        LeaveNoRoomForTheNextShape(c.score);
        ASSERT_TRUE(RunUntilState(GameManager::GAMEOVERING, 5));
        tw.Frames(1);
        EXPECT_EQ(prefs().GetInt("Gold"), c.gold + c.earned);
        EXPECT_EQ(game.goldEarnedNumberGameOver->text(), std::to_string(c.earned));
        EXPECT_EQ(prefs().GetInt("HighScore"), 1234) << "a lower score keeps the best";
        EXPECT_EQ(prefs().GetInt("gamesPlayed"), 3);
        EXPECT_EQ(prefs().GetFloat("totalScore"), 100.0f + c.score);
        EXPECT_EQ(prefs().GetInt("toHome"), 0);
        EXPECT_EQ(world().time().timeScale, 0);
        EXPECT_TRUE(game.homeButtonGameOver->clickable);
        EXPECT_TRUE(game.gameOverText->enabled);
    }
}

TEST_F(TurnTest, StateSetterSwitchesTouchAreaAndAffordablePowerUps) {
    struct Case {
        int gold;
        int bar;
        bool reset, black, most, rows;
    };
    // The rows lie on both sides of each price: 25 gold is enough for the reset but 10 isn't, 130
    // for the black and most-coloured balls but 25 isn't, and 150 for two rows but 130 isn't. A
    // bar of 1 is the lowest that can be reset.
    const Case cases[] = {
        {150, 5, true, true, true, true},
        {25, 29, true, false, false, false},
        {130, 1, true, true, true, false},
        {10, 5, false, false, false, false},
        // A reset never lifts a bar: at zero or below there is nothing to reset.
        {150, 0, false, true, true, true},
        {150, -10, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, bar " + std::to_string(c.bar));
        GameManager& game = LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        // Turns the touch area off first, so that finding it on after Board shows that the change
        // of state did it.
        game.State(GameManager::MOVING);
        EXPECT_FALSE(world().FindWithTag("Panel")->GetComponent<platform::Image>()->enabled);
        Board({}, {.bar = c.bar, .gold = c.gold});
        EXPECT_TRUE(world().FindWithTag("Panel")->GetComponent<platform::Image>()->enabled);
        EXPECT_EQ(game.resetBar->clickable, c.reset);
        EXPECT_EQ(game.deleteBlackBalls->clickable, c.black);
        EXPECT_EQ(game.deleteMostColoredBalls->clickable, c.most);
        EXPECT_EQ(game.deleteTwoRows->clickable, c.rows);
    }
}

TEST_F(TurnTest, TheScreenStaysLitOnlyWhileTheGameIsShown) {
    LoadGame();
    auto& device = static_cast<platform::HeadlessDevice&>(world().device());
    EXPECT_TRUE(device.neverSleep);
    EXPECT_EQ(world().time().targetFrameRate, 60);
    world().LoadScreen("Stats");
    tw.Frames(1);
    EXPECT_FALSE(device.neverSleep);
}

// Two balls land in the same frame when frames are long: the game, not the frame, says which
// came to rest first (the shorter fall), so the window lists the balls at rest as the headless
// runner and the replay do. The pair's left ball falls five rows, its right ball two.
TEST_F(TurnTest, TheShorterFallComesToRestFirstWhateverTheFrameLength) {
    // At 1/60 s the two balls land in different frames, at 1/3 s in the same one. Both must give
    // the same order.
    for (const float frame : {1.0f / 60, 1.0f / 3}) {
        SCOPED_TRACE(frame);
        GameManager& game = LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        // The last row given is row 9, so the seven rows fill 3 to 9. Column 3 is topped at row 6
        // and column 4 at row 3: the left ball rests in row 5 and the right one in row 2.
        Board({"....P...", "....B...", "....P...", "...RB...", "...YP...", "...RB...", "...YP..."});
        WaitingShape(game::ShapeKind::DoubleHorizontal);
        TapPanel();
        ASSERT_EQ(game.State(), GameManager::MOVING);
        tw.world.Frame(frame);
        if (frame > 0.1f) {
            EXPECT_EQ(game.ballCount, 0) << "both balls landed in one frame";
        }
        // The limit makes a turn that never ends fail in the checks below and not hang the test.
        for (int i = 0; i < 600 && game.State() != GameManager::INTERACTING; ++i) {
            tw.world.Frame(frame);
        }
        ASSERT_GE(game.gridBalls.size(), 2u);
        // Balls join gridBalls as they come to rest, so the last two entries are the pair, the
        // earlier one first.
        const BallScript* first = game.gridBalls[game.gridBalls.size() - 2].get();
        const BallScript* second = game.gridBalls.back().get();
        ASSERT_TRUE(first && second);
        // gridX is the row and gridY the column: the right ball, at row 2 of column 4, comes
        // first.
        EXPECT_EQ(std::pair(first->gridX, first->gridY), std::pair(2, 4));
        EXPECT_EQ(std::pair(second->gridX, second->gridY), std::pair(5, 3));
        EXPECT_EQ(Rows(), game.Model().Rows());
    }
}
