// What a player may do at any moment, and what the game must never do in return: take gold for
// nothing, end a turn early, let two inputs fight over the shape, or keep refusing a free place.
#include "GameFixture.h"
#include "conf/ButtonConfig.h"
#include "manager/EventScript.h"

using conf::ButtonConfig;
using manager::BallScript;
using manager::EventScript;
using manager::GameManager;
using platform::PointerEvent;

class FairPlayTest : public GameFixture {
protected:
    void SetUp() override {
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        es = world().FindObjectOfType<EventScript>();
    }
    void SetGold(int gold) {
        Board(gm->Model().Rows(), {.bar = gm->barCount, .score = gm->score, .gold = gold});
    }
    void SetBar(int bar) { Board(gm->Model().Rows(), {.bar = bar, .score = gm->score}); }
    // The frame after a turn ends: the player may touch the screen, but no shape waits yet.
    void EndTurnWithoutShape() {
        Board(gm->Model().Rows(), {.state = GameManager::TRAVERSING, .shape = false});
        tw.Frames(1);
        ASSERT_EQ(gm->State(), GameManager::INTERACTING);
        ASSERT_FALSE(gm->balls.currentShapeBalls);
    }
    bool ShapeOverColumns() {
        for (const auto& ball : *gm->balls.currentShapeBalls) {
            const float x = ball->object().localPosition.x;
            bool centre = false;
            for (int c = 0; c < 8; ++c) {
                centre = centre || x == gm->gridArea[0][c].gridPosition.x;
            }
            if (!centre) {
                return false;
            }
        }
        return true;
    }
    bool AnyBallFalling() {
        for (BallScript* ball : world().FindObjectsOfType<BallScript>()) {
            if (ball->moving) {
                return true;
            }
        }
        return false;
    }
    EventScript* es = nullptr;
};

TEST_F(FairPlayTest, APowerUpBoughtAsTheTurnEndsIsCarriedOut) {
    Board({"K.K.....", "RYR....."});
    SetGold(100);
    EndTurnWithoutShape();
    gm->Clicked(ButtonConfig::EXPLODE_BLACK_BALLS);
    // The gold goes in the click itself, before a frame has run: 100 less 60 leaves 40. The balls
    // go only in the frames that follow.
    EXPECT_EQ(gm->gold, 40);
    tw.Frames(1);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Rows()[9], "RYR.....") << "the black balls are gone";
    EXPECT_EQ(Rows()[8], "........");
}

TEST_F(FairPlayTest, GoldNeverPaysForMoreThanItCovers) {
    struct Case {
        const char* action;
        int gold;
        int goldAfter;
    };
    const Case cases[] = {
        {ButtonConfig::SET_BAR_TO_ZERO, 19, 19},
        {ButtonConfig::EXPLODE_BLACK_BALLS, 59, 59},
        {ButtonConfig::DESTROY_MOST_COLOR_BALLS, 119, 119},
        {ButtonConfig::EXPLODE_ROWS, 149, 149},
        {ButtonConfig::EXPLODE_ROWS, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " with " + std::to_string(c.gold));
        SetUp();
        SetGold(c.gold);
        SetBar(15);
        gm->Clicked(c.action);
        EXPECT_EQ(gm->gold, c.goldAfter);
        EXPECT_EQ(prefs().GetInt("Gold", c.gold), c.goldAfter);
        if (c.goldAfter == c.gold) {
            EXPECT_EQ(gm->barCount, 15) << "a refused reset leaves the bar";
            EXPECT_FALSE(gm->isTwoRowsDeleted || gm->isBlackBallsDestroyed ||
                         gm->isMaxColoredBallsDestroyed);
        }
    }
}

TEST_F(FairPlayTest, PowerUpsFollowTheGoldAfterAPurchaseAndAfterThePauseMenu) {
    SetGold(70);
    SetBar(15);
    gm->Clicked(ButtonConfig::SET_BAR_TO_ZERO);
    EXPECT_EQ(gm->gold, 50);
    EXPECT_FALSE(gm->resetBar->clickable) << "the bar is empty now";
    EXPECT_FALSE(gm->deleteBlackBalls->clickable) << "50 gold no longer buys it";

    SetBar(5);
    gm->Clicked(ButtonConfig::PAUSE);
    EXPECT_FALSE(gm->resetBar->clickable);
    gm->Clicked(ButtonConfig::PAUSE);
    EXPECT_TRUE(gm->resetBar->clickable);
    EXPECT_FALSE(gm->deleteBlackBalls->clickable);
    EXPECT_FALSE(gm->deleteMostColoredBalls->clickable);
    EXPECT_FALSE(gm->deleteTwoRows->clickable);

    // Closed while balls fall, the menu leaves every power-up off.
    TapPanel();
    ASSERT_EQ(gm->State(), GameManager::MOVING);
    gm->Clicked(ButtonConfig::PAUSE);
    gm->Clicked(ButtonConfig::PAUSE);
    EXPECT_FALSE(gm->resetBar->clickable);
    gm->Clicked(ButtonConfig::SET_BAR_TO_ZERO);
    EXPECT_EQ(gm->gold, 50);
}

TEST_F(FairPlayTest, ABlackBallInTheAirDoesNotEndTheShapesTurn) {
    Board({"...Y...."}, {.bar = 30});
    tw.Frames(1);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(AnyBallFalling()) << "the black ball is still on its way";
    TapPanel();
    ASSERT_EQ(gm->State(), GameManager::MOVING);
    ASSERT_TRUE(RunUntil([&] { return gm->State() != GameManager::MOVING; }));
    EXPECT_FALSE(AnyBallFalling()) << "the turn goes on only once the shape's balls have landed";
    EXPECT_GE(gm->ballCount, 0);
}

TEST_F(FairPlayTest, KeysDoNotMoveOrDropAShapeThatAPointerHolds) {
    // The finger stays down until the Up event further on, so the keys arrive in the middle of the
    // drag.
    Pointer(PointerEvent::Type::Down, 360, 815);
    Pointer(PointerEvent::Type::Move, 380, 815);
    Pointer(PointerEvent::Type::Move, 400, 815);
    for (platform::Key key : {platform::Key::Space, platform::Key::Left, platform::Key::Enter}) {
        world().PressKey(key);
        tw.Frames(1);
    }
    EXPECT_EQ(gm->State(), GameManager::INTERACTING);
    ASSERT_TRUE(gm->balls.currentShapeBalls) << "the shape still waits for the finger";
    Pointer(PointerEvent::Type::Move, 440, 815);
    Pointer(PointerEvent::Type::Up, 440, 815);
    EXPECT_EQ(gm->State(), GameManager::MOVING);
    ASSERT_TRUE(RunUntilIdle());
    // This is already the next shape, since the released one has landed.
    EXPECT_TRUE(ShapeOverColumns());
    EXPECT_EQ(gm->ballCount, 0);
}

TEST_F(FairPlayTest, ADragBegunBeforeTheShapeExistsMovesAndDropsNothing) {
    EndTurnWithoutShape();
    // The finger goes down while no shape waits and stays down while one appears.
    Pointer(PointerEvent::Type::Down, 360, 815);
    Pointer(PointerEvent::Type::Move, 400, 815);
    ASSERT_TRUE(RunUntilIdle());
    // A copy of the list, so that the end of the test can tell the same balls from a new shape.
    const auto shape = *gm->balls.currentShapeBalls;
    for (float x : {500.f, 700.f, 100.f, 20.f}) {
        Pointer(PointerEvent::Type::Move, x, 815);
        EXPECT_TRUE(ShapeOverColumns());
    }
    Pointer(PointerEvent::Type::Up, 20, 815);
    EXPECT_EQ(gm->State(), GameManager::INTERACTING);
    ASSERT_TRUE(gm->balls.currentShapeBalls) << "the drag let go of a shape it never held";
    EXPECT_EQ(*gm->balls.currentShapeBalls, shape);
    TapPanel();
    EXPECT_EQ(gm->State(), GameManager::MOVING) << "the next touch drops it";
}

TEST_F(FairPlayTest, ADragHeldAcrossTheGamesEndChangesNothing) {
    // Every cell full, with no group anywhere: no shape fits any more.
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) {
        std::string row;
        for (int c = 0; c < 8; ++c) {
            row += "RYPBG"[(c + 2 * r) % 5];
        }
        rows.push_back(row);
    }
    Board(rows);
    SetGold(200);
    EndTurnWithoutShape();
    Pointer(PointerEvent::Type::Down, 360, 815);
    Pointer(PointerEvent::Type::Move, 400, 815);
    ASSERT_TRUE(RunUntilState(GameManager::GAMEOVERING));
    const int gold = gm->gold;
    Pointer(PointerEvent::Type::Move, 500, 815);
    Pointer(PointerEvent::Type::Move, 300, 815);
    EXPECT_EQ(gm->State(), GameManager::GAMEOVERING);
    gm->Clicked(ButtonConfig::DESTROY_MOST_COLOR_BALLS);
    gm->Clicked(ButtonConfig::SET_BAR_TO_ZERO);
    Pointer(PointerEvent::Type::Up, 300, 815);
    tw.Frames(5);
    EXPECT_EQ(gm->State(), GameManager::GAMEOVERING);
    EXPECT_EQ(gm->gold, gold);
}

TEST_F(FairPlayTest, APlaceFreedUnderTheWaitingShapeTakesItAtOnce) {
    // Columns 3 and 4 full to the top: the shape may not drop where it waits.
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) {
        rows.push_back(r % 2 ? "...RY..." : "...YR...");
    }
    Board(rows);
    tw.Frames(1);
    ASSERT_TRUE(es->forbiddenMove);
    SetGold(150);
    gm->Clicked(ButtonConfig::EXPLODE_ROWS);
    // RunUntilIdle asks before it runs a frame, and the shape is still waiting, so without this
    // frame it could return before the purchase has begun.
    tw.Frames(1);
    ASSERT_TRUE(RunUntilIdle());
    // Nobody has moved the shape. With the two bottom rows gone, the eight balls left in columns 3
    // and 4 fall two rows and free rows 0 and 1 above them.
    EXPECT_FALSE(es->forbiddenMove);
    EXPECT_EQ(gm->laneIndicators[0]->GetComponent<platform::Image>()->color,
              GameManager::NeutralTint());
    TapPanel();
    EXPECT_EQ(gm->State(), GameManager::MOVING);
}

TEST_F(FairPlayTest, AShapeThatCannotLandIsNotReleased) {
    // A ball off every column, as a damaged record could leave it: nothing falls, nothing hangs.
    gm->balls.currentShapeBalls->front()->object().localPosition.x = 0;
    TapPanel();
    EXPECT_EQ(gm->State(), GameManager::INTERACTING);
    // No ball was let go, so the turn cannot hang in MOVING for a landing that never comes.
    EXPECT_EQ(gm->ballCount, 0);
    EXPECT_TRUE(gm->laneIndicators[0]->GetComponent<platform::Image>()->enabled);
}

TEST_F(FairPlayTest, ATouchOnTheBoardReachesTheTouchAreaWhateverWasMadeOverItSince) {
    // Balls on the board and a waiting shape, all made after the touch area.
    Board({"RY......"});
    platform::Object* panel = world().FindWithTag("Panel");
    const platform::Object& landed = gm->GetBall(9, 0)->object();
    const platform::Object& waiting = gm->balls.currentShapeBalls->front()->object();
    for (const platform::Object* ball : {&landed, &waiting}) {
        EXPECT_EQ(platform::EventSystem::Raycast(world(), ball->WorldPosition()), panel);
    }
    // The pause menu covers it.
    gm->Clicked(ButtonConfig::PAUSE);
    tw.Frames(2);
    EXPECT_EQ(platform::EventSystem::Raycast(world(), landed.WorldPosition()), gm->pauseMenu.get());
}

TEST_F(FairPlayTest, TheGameIsKeptOnTheWayToTheBackgroundAndAtQuit) {
    Board({"RY......"}, {.score = 260});
    world().PauseApplication(true);
    EXPECT_EQ(prefs().GetInt("toHome"), 1);
    EXPECT_EQ(prefs().GetInt("currentScore"), 260);
    EXPECT_EQ(prefs().GetInt("balls.arr.Length"), 2 + gm->balls.currentShapeBalls->size());
    // Back in front, the game plays on from memory; the record no longer stands for it.
    world().PauseApplication(false);
    EXPECT_EQ(prefs().GetInt("toHome"), 0);

    Board({"RY......"}, {.score = 312});
    world().Quit();
    EXPECT_EQ(prefs().GetInt("toHome"), 1);
    EXPECT_EQ(prefs().GetInt("currentScore"), 312);
}

TEST_F(FairPlayTest, ARestartIsNotUndoneByAQuitInTheSameFrame) {
    Board({"RY......"}, {.score = 520});
    gm->Clicked(ButtonConfig::RESTART);
    world().Quit();
    EXPECT_EQ(prefs().GetInt("toHome"), 0);
}

TEST_F(FairPlayTest, AGameLeftForHomeTakesNoFurtherStep) {
    // Home tapped on the frame the next shape is due (a pause menu opened during the turn): the
    // screen on its way out makes no shape and takes nothing out of the kept game.
    gm->Clicked(ButtonConfig::PAUSE);
    const platform::Vec2 home = world().CanvasToScreen(gm->homeButton->object().WorldPosition());
    Pointer(PointerEvent::Type::Down, home.x, home.y);
    DropShape();
    gm->State(GameManager::STARTING);
    Pointer(PointerEvent::Type::Up, home.x, home.y);
    EXPECT_EQ(prefs().GetInt("toHome"), 1);
}

TEST_F(FairPlayTest, AGamePlayedOnWhileKeptForTheBackgroundDrawsItsNextShape) {
    // Frames that run while the app is away (as the headless runner runs them) play the game on
    // from memory: the shape kept in the record has dropped and never comes back.
    world().PauseApplication(true);
    ASSERT_EQ(prefs().GetInt("toHome"), 1);
    gm->Clicked(ButtonConfig::PAUSE);
    tw.Frames(1);
    const std::uint64_t draws = gm->Model().draws();
    TapPanel();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_GT(gm->Model().draws(), draws) << "the next shape is drawn, not the kept one again";
}
