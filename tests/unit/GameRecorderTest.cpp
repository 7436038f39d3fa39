// A game's own draws and its record: the same seed makes the same game wherever it is played,
// a trip home does not change what it draws next, and a daily game stays one to its record.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "manager/GameRecorder.h"
#include "manager/GameRecords.h"
#include "manager/ReplayRequest.h"

namespace {

using manager::GameManager;
using manager::GameRecorder;

class GameRecorderTest : public GameFixture {
protected:
    // The waiting shape: its kind and colours.
    std::string Shape() {
        std::string shape = std::to_string(gm->balls.shape) + ":";
        for (const auto& ball : *gm->balls.currentShapeBalls) {
            shape += game::LetterOf(*game::ColourOf(ball->color));
        }
        return shape;
    }

    // The shapes of `turns` turns of a game with `seed`, each dropped where it appears; with
    // `tripAt`, the game goes home while that turn's balls fall and comes back.
    std::vector<std::string> Shapes(std::uint32_t seed, int turns, int tripAt = -1) {
        GameRecorder::RequestNext({seed, false});
        LoadGame();
        std::vector<std::string> shapes;
        for (int turn = 0; turn < turns; ++turn) {
            EXPECT_TRUE(RunUntilIdle());
            shapes.push_back(Shape());
            world().PressKey(platform::Key::Space);
            tw.Frames(2);
            if (turn == tripAt) {
                gm->Clicked(conf::ButtonConfig::HOME);
                tw.Frames(2);
                LoadGame();
            }
        }
        gm->Clicked(conf::ButtonConfig::RESTART);
        tw.Frames(2);
        return shapes;
    }
};

TEST_F(GameRecorderTest, ASeedMakesTheSameShapesAfterOtherGamesAndAcrossATripHome) {
    const std::vector<std::string> first = Shapes(77, 8);
    // Another game in between, and the run's numbers drawn from meanwhile.
    Shapes(5, 3);
    world().random().Range(0, 1000);
    EXPECT_EQ(Shapes(77, 8), first);
    EXPECT_EQ(Shapes(77, 8, 2), first);
    EXPECT_NE(Shapes(78, 8), first);
}

TEST_F(GameRecorderTest, ARequestForTheNextGameStaysInTheWorldItWasMadeIn) {
    {
        TestWorld other;  // made last, so the one playing
        GameRecorder::RequestNext({20261223, true});
        ASSERT_TRUE(manager::ReplayRequest::Of(other.world).nextStart);
    }
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(gm->recorder.daily());
    EXPECT_NE(gm->recorder.seed(), 20261223u);
}

TEST_F(GameRecorderTest, ADailyGameStaysOneThroughATripHomeToItsRecord) {
    GameRecorder::RequestNext({20261223, true});
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    gm->Clicked(conf::ButtonConfig::HOME);
    tw.Frames(2);
    EXPECT_EQ(prefs().GetString("gameSeed"), "20261223");
    EXPECT_EQ(prefs().GetInt("gameDaily"), 1);
    // A request made meanwhile is for a new game, not for the kept one, nor for the next.
    GameRecorder::RequestNext({1, false});
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    LeaveNoRoomForTheNextShape(2600);
    // A kept game without its shape makes one at its next shape's turn: it ends there.
    ASSERT_TRUE(RunUntil([&] { return gm->isGoldGiven; }, 5));
    const std::vector<manager::GameRecord> top = manager::GameRecords(prefs()).Top(5);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_TRUE(top[0].daily);
    EXPECT_EQ(top[0].seed, 20261223u);
    EXPECT_EQ(top[0].score, 2600);
    EXPECT_EQ(top[0].gold, 26);
    // A daily game plays from its own purse, whatever gold the player owns.
    EXPECT_EQ(top[0].log.substr(0, top[0].log.find(':', 2) + 1),
              "1:" + std::to_string(conf::Config::DAILY_PURSE) + ":");
    EXPECT_NE(top[0].log.find("k"), std::string::npos);
    EXPECT_FALSE(prefs().HasKey("gameLog"));  // the saved game's keys go with it

    gm->Clicked(conf::ButtonConfig::RESTART);
    tw.Frames(2);
    gm = world().FindObjectOfType<manager::GameManager>();  // the restart loads the screen anew
    ASSERT_NE(gm, nullptr);
    gm->Clicked(conf::ButtonConfig::HOME);
    tw.Frames(2);
    // Restart plays the same day's game again.
    EXPECT_EQ(prefs().GetString("gameSeed"), "20261223");
    EXPECT_EQ(prefs().GetInt("gameDaily"), 1);
}

// A game kept by a build that kept no log plays on, and leaves no record it could not replay.
TEST_F(GameRecorderTest, AGameKeptWithoutALogLeavesNoRecord) {
    prefs().SetInt("toHome", 1);
    prefs().SetInt("currentScore", 500);
    prefs().SetInt("state", game::CodeOf(GameManager::INTERACTING));
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(gm->score, 500);
    LeaveNoRoomForTheNextShape(gm->score);
    ASSERT_TRUE(RunUntil([&] { return gm->isGoldGiven; }, 5));
    EXPECT_TRUE(gm->isGoldGiven);
    EXPECT_TRUE(manager::GameRecords(prefs()).Top(5).empty());
}

}  // namespace
