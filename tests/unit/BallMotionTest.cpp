/*
 * Checks how balls fall and how the bar's gauge changes, frame by frame. Each test loads a game,
 * starts a movement with Move or Set, and lets the world's frames carry it out, comparing the
 * final values exactly because a movement has to end on its target.
 */
#include "GameFixture.h"
#include "manager/BarManager.h"

using manager::BallScript;

using BallMotionTest = GameFixture;

// The fall is 337 + 618 = 955 units. At 2000 units a second a frame covers 33.3, so 28 frames fall
// short and the 29th lands. The cell is taken as soon as the move starts; ballCount drops by the
// landing.
TEST_F(BallMotionTest, BallFallsToRowNineOnTheTwentyNinthFrame) {
    LoadGame();
    DropShape();
    BallScript& ball = *gm->LoadBall({-46, 337}, 0).GetComponent<BallScript>();
    tw.Frames(1);
    gm->ballCount = 1;
    ball.gridY = 3;
    ball.Move(9, 3, false);
    EXPECT_TRUE(gm->gridArea[9][3].isFull);
    int frames = 0;
    while (ball.moving && frames < 100) {
        tw.Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(ball.object().localPosition.y, -618);
    EXPECT_EQ(gm->ballCount, 0);
}

TEST_F(BallMotionTest, StepEndingExactlyOnTheTargetLandsOnTheNextFrame) {
    LoadGame();
    DropShape();
    // 1/64 s moves a ball exactly 31.25 units.
    BallScript& ball = *gm->LoadBall({-46, -618 + 31.25f}, 0).GetComponent<BallScript>();
    tw.world.Frame(1.0f / 64);
    ball.Move(9, 3, false);
    tw.world.Frame(1.0f / 64);
    EXPECT_TRUE(ball.moving);
    EXPECT_EQ(ball.object().localPosition.y, -618);
    tw.world.Frame(1.0f / 64);
    EXPECT_FALSE(ball.moving);
}

TEST_F(BallMotionTest, FrozenTimeHoldsBallsStill) {
    LoadGame();
    DropShape();
    BallScript& ball = *gm->LoadBall({-46, 337}, 0).GetComponent<BallScript>();
    tw.Frames(1);
    ball.Move(9, 3, false);
    tw.world.time().timeScale = 0;
    tw.Frames(10);
    EXPECT_EQ(ball.object().localPosition.y, 337);
}

TEST_F(BallMotionTest, GaugeGrowsAndShrinksToItsTarget) {
    LoadGame();
    auto& gauge = *gm->barParent->object().GetComponent<manager::BarManager>();
    // Hold the game's own bar display still.
    gm->barLateUpdate = true;
    gauge.object().localScale.x = 2.0f / 3;
    gm->isBarFull = true;
    gauge.Set(1);
    int frames = 0;
    while (gauge.growing && frames < 100) {
        tw.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 10, 1);  // about a sixth of a second at 2 per second
    EXPECT_EQ(gauge.object().localScale.x, 1);
    EXPECT_FALSE(gm->isBarFull);

    // Told to stay where it is, it only clears its flags.
    gm->isBarFull = true;
    gauge.Set(1);
    EXPECT_FALSE(gauge.growing);
    tw.Frames(1);
    EXPECT_TRUE(gm->isBarFull);

    gauge.object().localScale.x = 0.3f;
    // A target below zero is raised to 0. Twenty frames are more than the 0.3 needs at 2 per
    // second, which is 9.
    gauge.Set(-0.2f);
    EXPECT_EQ(gauge.targetScale, 0);
    tw.Frames(20);
    EXPECT_EQ(gauge.object().localScale.x, 0);
}
