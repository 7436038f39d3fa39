// The daily game on the game screen: its mark, its summary and its restart.
#include "GameFixture.h"
#include "conf/ButtonConfig.h"
#include "game/DailyGame.h"
#include "manager/GameRecorder.h"
#include "manager/GameRecords.h"
#include "manager/LanguageManager.h"

using manager::GameManager;

namespace {

constexpr std::uint32_t kToday = 3409332588u;  // 2026-12-23, the headless device's day

class DailyScreen : public GameFixture {
protected:
    DailyScreen() {
        manager::LanguageManager::SetLanguage("EN");
        prefs().SetInt("HighScore", 9000);
        // An earlier daily game of the day, another day's and an ordinary game, all better.
        for (auto [score, daily, seed] :
             {std::tuple{700, true, kToday}, std::tuple{8000, true, 2035527673u},
              std::tuple{9000, false, 11u}}) {
            manager::GameRecord game;
            game.started = 1797984000;
            game.ended = game.started + 600;
            game.score = score;
            game.daily = daily;
            game.seed = seed;
            game.log = "1:0:20d0";
            manager::GameRecords(prefs()).Add(game);
        }
    }

    GameManager& Play(bool daily) {
        if (daily) {
            manager::GameRecorder::RequestNext({kToday, true});
        }
        GameManager& game = LoadGame();
        EXPECT_TRUE(RunUntilIdle());
        return game;
    }

    // Ends the game with `score`: the next shape finds no room in the two top rows.
    void EndWith(int score) {
        gm->score = score;
        DropShape();
        for (int row = 0; row < 2; ++row) {
            for (auto& cell : gm->gridArea[row]) {
                cell.isFull = true;
            }
        }
        ASSERT_TRUE(RunUntil([&] { return gm->isGoldGiven; }, 200));
        tw.Frames(1);
    }
};

TEST_F(DailyScreen, TheSummaryOfADailyGameShowsTheDaysBest) {
    struct Case {
        bool daily;
        int score;
        const char* label;
        const char* best;
    };
    const Case cases[] = {
        {true, 500, "Today's Best", "700"},
        {true, 800, "Today's Best", "800"},
        {false, 500, "High Score", "9000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.daily) + " " + std::to_string(c.score));
        GameManager& game = Play(c.daily);
        EXPECT_EQ(game.dailyBadge->enabled, c.daily);
        EXPECT_EQ(game.dailyBadge->text(), "Daily");
        EndWith(c.score);
        EXPECT_EQ(game.highScoreTextGameOver->text(), c.label);
        EXPECT_EQ(game.highScoreNumberGameOver->text(), c.best);
    }
}

TEST_F(DailyScreen, RestartStartsTheSameDaysGameAgain) {
    for (bool over : {false, true}) {
        SCOPED_TRACE(over ? "from the summary" : "from the pause menu");
        GameManager& first = Play(true);
        const auto shape = first.balls.shape;
        if (over) {
            EndWith(100);
        }
        first.Clicked(conf::ButtonConfig::RESTART);
        tw.Frames(1);
        gm = world().FindObjectOfType<GameManager>();
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(gm->recorder.daily());
        EXPECT_EQ(gm->recorder.seed(), kToday);
        EXPECT_EQ(gm->balls.shape, shape) << "the day's first shape again";
        EXPECT_TRUE(gm->dailyBadge->enabled);
    }
    // An ordinary game restarts as an ordinary one.
    Play(false).Clicked(conf::ButtonConfig::RESTART);
    tw.Frames(1);
    gm = world().FindObjectOfType<GameManager>();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(gm->recorder.daily());
}

}  // namespace
