// The checks of the chaos player and the bot: each damage a fault could do to a game in progress
// is named after the frame it happens in, and a game played as it should passes.
#include <functional>
#include <string>

#include "GameFixture.h"
#include "app/PlayChecker.h"
#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "manager/GameRecorder.h"

namespace {

using manager::GameManager;

class PlayCheckerTest : public GameFixture {
protected:
    // Runs a frame and checks it.
    std::string Frame() {
        tw.Frames(1);
        return checker.Check(world());
    }
    // A game waiting with its shape over an empty board, checked from its first frame.
    void Start() {
        LoadGame();
        ASSERT_EQ(checker.Check(world()), "");
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(Frame(), "");
    }

    // Runs checked frames until `done` holds: the first fault, or none.
    std::string CheckUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 2000; ++frame) {
            if (std::string fault = checker.Check(world()); !fault.empty()) {
                return fault;
            }
            if (done()) {
                return "";
            }
            tw.Frames(1);
        }
        return "never came to its point";
    }
    // The game waits for the player with a shape.
    bool Waits() const {
        return gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls.has_value();
    }

    app::PlayChecker checker;
};

namespace {

// The game on the screen with other figures, as a fault of the screen would leave them.
void Rewrite(GameManager& gm, int gold, int score) {
    const game::Game& now = gm.Model();
    gm.Show(*game::Game::Waiting({now.Rows(), *now.shape(), now.bar(), gold, now.seed(), score}));
}

}  // namespace

TEST_F(PlayCheckerTest, NamesTheDamageOfEachFault) {
    struct Case {
        const char* what;
        std::function<void(GameManager&)> damage;
        const char* named;
    };
    const Case cases[] = {
        {"gold below zero", [](GameManager& gm) { Rewrite(gm, -15, gm.score); }, "the gold is -15"},
        {"gold from nowhere", [](GameManager& gm) { Rewrite(gm, gm.gold + 7, gm.score); },
         "by no price and no award"},
        {"points without an explosion",
         [](GameManager& gm) { Rewrite(gm, gm.gold, gm.score + 26); }, "the score went 0 -> 26"},
        {"a negative ball count", [](GameManager& gm) { gm.ballCount = -1; },
         "the count of falling balls is -1"},
        {"a shape ball between columns",
         [](GameManager& gm) { (*gm.balls.currentShapeBalls)[0]->object().localPosition.x += 45; },
         "out of its kind's layout over the columns"},
        {"a power-up clickable without its gold",
         [](GameManager& gm) {
             Rewrite(gm, 30, gm.score);
             gm.deleteTwoRows->clickable = true;
         },
         "the two rows power-up is clickable with 30 gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        checker = app::PlayChecker();
        Start();
        c.damage(*gm);
        EXPECT_NE(Frame().find(c.named), std::string::npos) << checker.Check(world());
    }
}

TEST_F(PlayCheckerTest, BoardWithAGroupLeftStandingOrABallOffItsCell) {
    Start();
    Board({"RRRR...."});
    EXPECT_NE(Frame().find("a group of 4 of colour 0"), std::string::npos);

    checker = app::PlayChecker();
    Start();
    Board({"..Y....."});
    manager::BallScript& ball = *gm->GetBall(9, 2);
    ball.object().localPosition.y += 30;
    EXPECT_NE(Frame().find("cell (9, 2)'s ball stands at"), std::string::npos);
}

TEST_F(PlayCheckerTest, WatchdogFailsAGameThatNeverWaitsAgain) {
    Start();
    // Released balls that never land: the game waits for them for good.
    TapPanel();
    ASSERT_EQ(gm->State(), GameManager::MOVING);
    gm->ballCount += 99;
    std::string fault;
    for (int frame = 0; frame < 2000 && fault.empty(); ++frame) {
        fault = Frame();
    }
    EXPECT_NE(fault.find("has not waited for the player for 1800 frames"), std::string::npos)
        << fault;
}

TEST_F(PlayCheckerTest, ATripHomeMustKeepTheBarAndFairTurnsPass) {
    Start();
    gm->Clicked("pause");
    ASSERT_EQ(Frame(), "");
    gm->Clicked("home");
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_EQ(Frame(), "");
    }
    ASSERT_EQ(world().screenName(), "Dashboard");
    // As a damaged record would have it.
    prefs().SetInt("barCount", 20);
    world().LoadScreen("Game");
    std::string fault;
    for (int frame = 0; frame < 5 && fault.empty(); ++frame) {
        fault = Frame();
    }
    EXPECT_NE(fault.find("came back with score 0 and bar 20, not 0 and -10"), std::string::npos)
        << fault;

    // The same trip without the damage, and a few turns played, pass.
    checker = app::PlayChecker();
    Start();
    for (int turn = 0; turn < 6; ++turn) {
        TapPanel();
        ASSERT_TRUE(RunUntil([&] {
            return !checker.Check(world()).empty() ||
                   (gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls);
        }));
        ASSERT_EQ(checker.Check(world()), "");
    }
}

TEST_F(PlayCheckerTest, ADailyGamePaysFromItsOwnPurseAndItsAwardGoesToThePlayersGold) {
    prefs().SetInt("Gold", 500);
    Start();
    // The daily game, after an ordinary one: its purse is its own, not gold from nowhere.
    manager::GameRecorder::RequestNext({3409332588u, true});
    LoadGame();
    ASSERT_EQ(CheckUntil([&] { return Waits(); }), "");
    ASSERT_TRUE(gm->recorder.daily());
    ASSERT_EQ(gm->gold, conf::Config::DAILY_PURSE);
    gm->Clicked(conf::ButtonConfig::EXPLODE_ROWS);
    ASSERT_EQ(CheckUntil([&] { return Waits() && !gm->isTwoRowsDeleted; }), "");
    ASSERT_EQ(gm->gold, conf::Config::DAILY_PURSE - conf::Config::DELETE_TWO_ROWS_COST);
    // Its award goes to the player's gold, which the next ordinary game starts from.
    Board({"RRRR...."}, {.shape = false});
    ASSERT_EQ(CheckUntil([&] { return Waits(); }), "");
    ASSERT_EQ(gm->score, 104);
    LeaveNoRoomForTheNextShape();
    ASSERT_EQ(CheckUntil([&] { return gm->isGoldGiven; }), "");
    EXPECT_EQ(gm->gold, 501);
    LoadGame();
    EXPECT_EQ(CheckUntil([&] { return Waits(); }), "");
    EXPECT_FALSE(gm->recorder.daily());
    EXPECT_EQ(gm->gold, 501);
}

}  // namespace
