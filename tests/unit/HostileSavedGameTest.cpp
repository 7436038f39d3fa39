// Saved games that no game could have written, as a damaged or hand-edited store may hold them:
// the game goes on, and its sums do not overflow.
#include <climits>

#include "GameFixture.h"
#include "conf/Config.h"
#include "platform/Log.h"

namespace {

using conf::Config;
using manager::GameManager;

constexpr int kMax = Config::MAX_STORED_COUNT;

class HostileSavedGameTest : public GameFixture {
protected:
    // A saved game of three reds in the bottom row and a single red waiting over column 3: the
    // drop makes a group of four.
    void StoreExplodingGame(int score, int barCount) {
        prefs().SetInt("toHome", 1);
        prefs().SetInt("currentScore", score);
        prefs().SetInt("barCount", barCount);
        prefs().SetInt("state", game::CodeOf(GameManager::INTERACTING));
        prefs().SetInt("balls.arr.Length", 3);
        for (int i = 0; i < 3; ++i) {
            const std::string ball = "balls.arr_" + std::to_string(i);
            prefs().SetInt(ball + "_gridX", 9);
            prefs().SetInt(ball + "_gridY", i);
            prefs().SetInt(ball + "_color", 0);
        }
        prefs().SetInt("currentShapeBalls.Length", 1);
        prefs().SetFloat("currentShapeBalls_0_posX", -46);
        prefs().SetFloat("currentShapeBalls_0_posY", 337);
        prefs().SetInt("currentShapeBalls_0_color", 0);
        prefs().SetInt("shape", 2);
    }
};

TEST_F(HostileSavedGameTest, CountsBeyondTheRangeAreBroughtInWithAWarning) {
    struct Case {
        const char* key;
        int stored;
        int expected;
        int GameManager::*field;
    };
    const Case cases[] = {
        {"currentScore", INT_MAX, kMax, &GameManager::score},
        {"currentScore", INT_MIN, -kMax, &GameManager::score},
        {"barCount", INT_MIN, -kMax, &GameManager::barCount},
        {"barCount", -kMax - 1, -kMax, &GameManager::barCount},
        {"Gold", INT_MAX, kMax, &GameManager::gold},
        {"gamesPlayed", INT_MAX, kMax, &GameManager::gamesPlayed},
        // Values inside the range are taken as they are, whatever a real game would make.
        {"currentScore", kMax, kMax, &GameManager::score},
        {"barCount", -500, -500, &GameManager::barCount},
        {"Gold", -3, -3, &GameManager::gold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        StoreExplodingGame(0, 0);
        prefs().DeleteKey("Gold");
        prefs().DeleteKey("gamesPlayed");
        prefs().SetInt(c.key, c.stored);
        platform::LogCapture log;
        GameManager& game = LoadGame();
        EXPECT_EQ(game.*c.field, c.expected);
        int warnings = 0;
        for (const platform::LogLine& line : log.lines()) {
            if (line.level == platform::LogLevel::Warning) {
                ++warnings;
                EXPECT_NE(line.text.find(c.key), std::string::npos) << line.text;
            }
        }
        EXPECT_EQ(warnings, c.stored == c.expected ? 0 : 1);
    }
}

TEST_F(HostileSavedGameTest, ExtremeCountsGrowAndShrinkWithoutWrapping) {
    StoreExplodingGame(INT_MAX, INT_MIN);
    prefs().SetInt("Gold", INT_MAX);
    prefs().SetInt("gamesPlayed", INT_MAX);
    GameManager& game = LoadGame();
    ASSERT_TRUE(RunUntilIdle());

    TapPanel();
    ASSERT_TRUE(RunUntilState(GameManager::EXPLODING));
    tw.Frames(1);
    EXPECT_EQ(game.score, kMax + 4 * Config::SCORE_MULTIPLIER);
    EXPECT_EQ(game.barCount, Config::INITIAL_BAR_COUNT);

    ASSERT_TRUE(RunUntilIdle());
    LeaveNoRoomForTheNextShape();
    ASSERT_TRUE(RunUntilState(GameManager::GAMEOVERING, 5));
    tw.Frames(1);
    EXPECT_EQ(prefs().GetInt("Gold"), kMax + game.score / Config::GOLD_PER_SCORE);
    EXPECT_EQ(prefs().GetInt("gamesPlayed"), kMax + 1);
    EXPECT_EQ(prefs().GetInt("HighScore"), game.score);
}

// A double vertical whose balls stand in two columns: dragged to the edge, the second ball
// would leave the board and never land.
TEST_F(HostileSavedGameTest, AShapeOutOfItsKindsLayoutIsNotRestored) {
    StoreExplodingGame(0, 0);
    prefs().SetInt("balls.arr.Length", 0);
    prefs().SetInt("shape", 1);
    prefs().SetInt("currentShapeBalls.Length", 2);
    prefs().SetFloat("currentShapeBalls_0_posX", 44);
    prefs().SetFloat("currentShapeBalls_0_posY", 427);
    prefs().SetFloat("currentShapeBalls_1_posX", -46);
    prefs().SetFloat("currentShapeBalls_1_posY", 337);
    prefs().SetInt("currentShapeBalls_1_color", 3);
    ASSERT_TRUE(LoadGameWithANewShape());
    for (int turn = 0; turn < 3; ++turn) {
        Drag(0.5f, 0.05f, 8);
        ASSERT_TRUE(RunUntilIdle()) << "turn " << turn;
    }
}

}  // namespace
