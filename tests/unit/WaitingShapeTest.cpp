// A shape that waits while the board changes under it: when it has no place left, the game ends
// as it ends for a new shape that does not fit, instead of refusing every drop for good; and
// that end counts once, whatever ends the app before the summary.
#include <functional>
#include <utility>

#include "GameFixture.h"
#include "conf/ButtonConfig.h"
#include "game/SavedGame.h"
#include "manager/GameRecords.h"

using manager::GameManager;

class WaitingShapeTest : public GameFixture {
protected:
    void SetUp() override {
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        DropShape();
    }

    // Every cell full, in colours that make no group, but for the `free` top cells of `column`.
    static std::vector<std::string> FullBoardBut(int column, int free) {
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) {
            std::string row;
            for (int c = 0; c < 8; ++c) {
                row += c == column && r < free ? '.' : "RYPBG"[(2 * r + c) % 5];
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The shape comes back from the store at the next step, as after a trip home, over
    // `rows` with a score of 312.
    void RestoreShape(const std::vector<std::string>& rows, game::ShapeKind kind) {
        NextShape(rows, kind, {.score = 312});
        tw.Frames(1);
    }

    void ExpectGameCounted() {
        EXPECT_EQ(gm->State(), GameManager::GAMEOVERING);
        EXPECT_TRUE(gm->gameOver);
        tw.Frames(1);
        EXPECT_TRUE(gm->isGoldGiven) << "the summary is shown";
        EXPECT_EQ(prefs().GetInt("Gold"), 3) << "the game's gold is paid";
        EXPECT_EQ(prefs().GetInt("gamesPlayed"), 1);
        EXPECT_EQ(prefs().GetInt("toHome"), 0) << "the kept game is discarded";
    }
};

TEST_F(WaitingShapeTest, ARestoredShapeThatFitsNowhereEndsTheGame) {
    RestoreShape(FullBoardBut(2, 1), game::ShapeKind::DoubleHorizontal);
    ExpectGameCounted();
}

TEST_F(WaitingShapeTest, ABlackBallThatTakesTheLastPlaceEndsTheGame) {
    RestoreShape(FullBoardBut(5, 2), game::ShapeKind::DoubleVertical);
    ASSERT_EQ(gm->State(), GameManager::INTERACTING) << "column 5 holds the shape";
    Board(gm->Model().Rows(), {.bar = 30, .score = 312});
    tw.Frames(1);
    EXPECT_EQ(Rows()[1][5], 'K');
    ExpectGameCounted();
}

TEST_F(WaitingShapeTest, AShapeWithAPlaceLeftWaits) {
    RestoreShape(FullBoardBut(5, 2), game::ShapeKind::Single);
    Board(gm->Model().Rows(), {.bar = 30});
    tw.Frames(1);
    EXPECT_EQ(gm->State(), GameManager::INTERACTING);
    EXPECT_FALSE(gm->gameOver);
}

TEST_F(WaitingShapeTest, AnEndIsCountedOnceHoweverTheAppEndsBeforeItsSummary) {
    // The state reaches its end a frame before the summary that pays the gold; the app may be
    // sent to the background, closed or left through a button in between.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"to the background", [this] { world().PauseApplication(true); }},
        {"closed", [this] { world().Quit(); }},
        {"home", [this] { gm->Clicked(conf::ButtonConfig::HOME); }},
        {"restart", [this] { gm->Clicked(conf::ButtonConfig::RESTART); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        util::Singleton<manager::Manager>::ResetForNewRun();
        prefs().SetInt("Gold", 0);
        prefs().SetInt("gamesPlayed", 0);
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        RestoreShape(FullBoardBut(2, 1), game::ShapeKind::DoubleHorizontal);
        ASSERT_EQ(gm->State(), GameManager::GAMEOVERING);
        ASSERT_FALSE(gm->isGoldGiven);
        const std::size_t records = manager::GameRecords(prefs()).Top(100).size();
        end();
        tw.Frames(2);
        EXPECT_EQ(prefs().GetInt("Gold"), 3);
        EXPECT_EQ(prefs().GetInt("gamesPlayed"), 1);
        EXPECT_EQ(prefs().GetInt("toHome"), 0);
        EXPECT_EQ(manager::GameRecords(prefs()).Top(100).size(), records + 1);
    }
}
