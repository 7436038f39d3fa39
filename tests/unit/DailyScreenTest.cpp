// The daily game on the game screen: its mark, its summary and its restart.
#include <optional>
#include <string>

#include "GameFixture.h"
#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/DailyGame.h"
#include "manager/GameRecorder.h"
#include "manager/GameRecords.h"
#include "manager/KeptGameAside.h"
#include "manager/LanguageManager.h"
#include "platform/headless/HeadlessDevice.h"
#include "ui/ShortNote.h"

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

    // Ends the game with `score` and shows its summary.
    void EndWith(int score) {
        ASSERT_TRUE(EndGameWith(score));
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

TEST_F(DailyScreen, TheScreensTextsFollowAChangeOfLanguageAtOnce) {
    using manager::LanguageManager;
    GameManager& game = Play(true);
    EndWith(500);
    // As a tap elsewhere would change it, with no frame between.
    LanguageManager::SetLanguage("TR");
    EXPECT_EQ(game.pausedText->text(), LanguageManager::GetText("paused"));
    EXPECT_EQ(game.gameOverText->text(), LanguageManager::GetText("gameOver"));
    EXPECT_EQ(game.highScoreTextGameOver->text(), LanguageManager::GetText("todaysBest"));
    EXPECT_EQ(game.dailyBadge->text(), LanguageManager::GetText("daily"));
    EXPECT_NE(game.highScoreTextGameOver->text(), "Today's Best");
}

TEST_F(DailyScreen, ADailyResultIsSharedInThePlayersLanguageAndSaysHowItWent) {
    auto& device = static_cast<platform::HeadlessDevice&>(world().device());
    struct Case {
        const char* language;
        platform::Device::TextShare result;
        const char* text;
        const char* note;
        // The page's own address, in a browser; elsewhere the game's home page is named.
        std::optional<std::string> ownAddress;
    };
    const Case cases[] = {
        {"EN", platform::Device::TextShare::Copied,
         "Fourfall daily 2026-12-23: 3,920 points, best combo x3 " FOURFALL_HOMEPAGE,
         "Copied to the clipboard", std::nullopt},
        {"TR", platform::Device::TextShare::Shared,
         "Fourfall günlük 2026-12-23: 3.920 puan, en iyi kombo x3 " FOURFALL_HOMEPAGE, "Paylaşıldı",
         std::nullopt},
        {"EN", platform::Device::TextShare::Failed, nullptr, "The result could not be shared.",
         std::nullopt},
        {"EN", platform::Device::TextShare::Shared,
         "Fourfall daily 2026-12-23: 3,920 points, best combo x3 https://play.test/fourfall/",
         "Shared", "https://play.test/fourfall/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.note);
        prefs().SetString(conf::PrefKeys::LANGUAGE, c.language);
        device.sharedTexts.clear();
        device.textShare = c.result;
        device.ownAddress = c.ownAddress;
        GameManager& game = Play(true);
        EXPECT_FALSE(game.shareButton->clickable) << "only the summary shares";
        game.bestCombo = 3;
        EndWith(3920);
        EXPECT_TRUE(game.shareButton->clickable);
        game.Clicked(conf::ButtonConfig::SHARE);
        ASSERT_EQ(device.sharedTexts.size(), 1u);
        if (c.text) {
            EXPECT_EQ(device.sharedTexts[0], c.text);
        }
        const auto& note = *game.shareNote->object().GetComponent<platform::Text>();
        EXPECT_TRUE(note.enabled);
        EXPECT_EQ(note.text(), c.note);
    }
    // An ordinary game's summary has nothing to share.
    Play(false);
    EndWith(100);
    EXPECT_FALSE(gm->shareButton->clickable);
    EXPECT_FALSE(gm->shareButton->object().GetComponent<platform::Image>()->enabled);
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

TEST_F(DailyScreen, ADailyGamePaysFromItsOwnPurseAndKeepsWhatIsLeftOverEveryTrip) {
    using conf::Config;
    const std::string left = std::to_string(Config::DAILY_PURSE - Config::DELETE_TWO_ROWS_COST);
    prefs().SetInt("Gold", 5000);
    // An ordinary game kept and set aside while the daily game is played.
    Play(false).Clicked(conf::ButtonConfig::HOME);
    tw.Frames(2);
    manager::KeptGameAside::Put(prefs());

    GameManager& daily = Play(true);
    EXPECT_EQ(daily.goldText->text(), std::to_string(Config::DAILY_PURSE));
    daily.Clicked(conf::ButtonConfig::EXPLODE_ROWS);
    tw.Frames(1);
    EXPECT_EQ(daily.goldText->text(), left);
    EXPECT_EQ(prefs().GetInt("Gold"), 5000) << "the player's gold is not the daily game's";
    // Home and back, then the application sent to the background and ended there.
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "background");
        ASSERT_TRUE(RunUntilIdle());
        if (home) {
            gm->Clicked(conf::ButtonConfig::HOME);
            tw.Frames(2);
        } else {
            gm->OnApplicationPause(true);
        }
        Play(false);
        EXPECT_TRUE(gm->recorder.daily());
        EXPECT_EQ(gm->goldText->text(), left);
        EXPECT_EQ(prefs().GetInt("Gold"), 5000);
    }
    // What the daily game earned is the player's; what is left of its purse is not.
    EndWith(1234);
    EXPECT_EQ(prefs().GetInt("Gold"), 5012);
    EXPECT_EQ(gm->goldText->text(), "5012");
    EXPECT_FALSE(prefs().HasKey(conf::PrefKeys::DAILY_PURSE));
    const auto record = manager::GameRecords(prefs()).BestDaily(kToday);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->log.substr(0, record->log.find(':', 2) + 1),
              "1:" + std::to_string(Config::DAILY_PURSE) + ":");

    // The ordinary game comes back with the player's gold.
    ASSERT_TRUE(manager::KeptGameAside::TakeBack(prefs()));
    Play(false);
    EXPECT_FALSE(gm->recorder.daily());
    EXPECT_EQ(gm->goldText->text(), "5012");
    // A purse left by a daily game no longer kept (the application ended after it came back
    // from the background) is no new game's.
    gm->Clicked(conf::ButtonConfig::RESTART);
    tw.Frames(1);
    prefs().SetInt(conf::PrefKeys::DAILY_PURSE, 20);
    Play(true);
    EXPECT_EQ(gm->goldText->text(), std::to_string(Config::DAILY_PURSE));
}

}  // namespace
