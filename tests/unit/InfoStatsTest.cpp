/*
 * Checks the Info and Stats screens from outside: a test writes preference keys, loads a screen by
 * name and compares the text of its named objects. Stored values have to be in place before Load,
 * because the screens take the figures and the language from the store at that point. A language
 * switch made afterwards goes through LanguageManager and shows without another Load. Leaving a
 * screen, by its back button or by a key, is judged by the name of the world's screen one frame
 * later.
 */
#include <optional>

#include "ScreenFixture.h"
#include "conf/PrefKeys.h"
#include "manager/InfoManager.h"
#include "manager/StatisticsManager.h"
#include "platform/KeyHandler.h"

namespace {

using conf::PrefKeys;
using manager::LanguageManager;

class InfoStats : public ScreenFixture {};

// A case without a value means a key that is absent from the store. The average is the total
// divided by the games and cut, not rounded: 100 over 3 gives 33, and 12.5 over 4 is 3.125 and
// gives 3. Zero games give an average of 0.
TEST_F(InfoStats, StatisticsShowGamesTotalAndTruncatedAverage) {
    struct Case {
        std::optional<int> games;
        std::optional<float> total;
        const char* gamesText;
        const char* totalText;
        const char* averageText;
    };
    // Total and average are written differently: from 1e7 on the total turns to exponent form,
    // while the average stays a plain whole number. 123456789 has no exact float, so one game
    // averages 123456792, the nearest one.
    const Case cases[] = {
        {std::nullopt, std::nullopt, ": 0", ": 0", ": 0"},
        {3, 100, ": 3", ": 100", ": 33"},
        {0, 500, ": 0", ": 500", ": 0"},  // a store edited by hand
        {4, 12.5f, ": 4", ": 12.5", ": 3"},
        {2, 9999999, ": 2", ": 9999999", ": 4999999"},
        {1, 1e7f, ": 1", ": 1e+07", ": 10000000"},
        {1, 123456789, ": 1", ": 1.234568e+08", ": 123456792"},
        // Beyond the int range, which play never reaches: held at its end.
        {1, 3e10f, ": 1", ": 3e+10", ": 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalText);
        // Both keys go first, or a case without a value would read what the case before it stored.
        prefs().DeleteKey(PrefKeys::GAMES_PLAYED);
        prefs().DeleteKey(PrefKeys::TOTAL_SCORE);
        if (c.games) {
            prefs().SetInt(PrefKeys::GAMES_PLAYED, *c.games);
        }
        if (c.total) {
            prefs().SetFloat(PrefKeys::TOTAL_SCORE, *c.total);
        }
        Load("Stats");
        EXPECT_EQ(TextOf("gamesPlayedNumberText"), c.gamesText);
        EXPECT_EQ(TextOf("totalScoreNumberText"), c.totalText);
        EXPECT_EQ(TextOf("averageNumberText"), c.averageText);
    }
    // Its title says what the screen is; headings and figures share one type size.
    EXPECT_EQ(TextOf("title"), "Statistics");
    EXPECT_EQ(Named("averageText").GetComponent<platform::Text>()->role,
              Named("averageNumberText").GetComponent<platform::Text>()->role);
}

TEST_F(InfoStats, HeadingsFollowTheStoredLanguageEveryFrame) {
    struct Case {
        std::optional<std::string> stored;
        const char* selected;
    };
    const std::pair<const char*, const char*> headings[] = {
        {"Info", "projectManagerText"}, {"Info", "artText"},         {"Info", "programmingText"},
        {"Stats", "gamesPlayedText"},   {"Stats", "totalScoreText"}, {"Stats", "averageText"},
    };
    // The objects on the screen are named differently from the text keys, so this map leads from
    // one to the other.
    const std::map<std::string, std::string> keys = {
        {"projectManagerText", "projectManager"}, {"artText", "art"},
        {"programmingText", "programming"},       {"gamesPlayedText", "gamesPlayed"},
        {"totalScoreText", "totalScore"},         {"averageText", "average"}};
    // Codes are matched exactly: "tr" is not "TR" and ends in EN, as an absent key does.
    for (const Case& c :
         {Case{std::nullopt, "EN"}, Case{"TR", "TR"}, Case{"tr", "EN"}, Case{"EN", "EN"}}) {
        for (auto [screen, heading] : headings) {
            SCOPED_TRACE(std::string(screen) + " " + heading + " " + c.stored.value_or("absent"));
            // Starts from the language that is not expected, so a match afterwards has to come
            // from the Load.
            LanguageManager::SetLanguage(std::string(c.selected) == "TR" ? "EN" : "TR");
            prefs().DeleteKey(PrefKeys::LANGUAGE);
            if (c.stored) {
                prefs().SetString(PrefKeys::LANGUAGE, *c.stored);
            }
            Load(screen);
            EXPECT_EQ(LanguageManager::GetLanguage(), c.selected);
            EXPECT_EQ(TextOf(heading), LanguageManager::GetText(keys.at(heading)));
        }
    }
    // The figures are read once, the headings again at each change of language, before the
    // next frame.
    Load("Stats");
    LanguageManager::SetLanguage("TR");
    EXPECT_EQ(TextOf("averageText"), LanguageManager::GetText("average"));
    EXPECT_EQ(TextOf("title"), LanguageManager::GetText("statistics"));
}

TEST_F(InfoStats, InfoShowsTheCreditNamesAndTheVersion) {
    Load("Info");
    EXPECT_EQ(TextOf("title"), "Fourfall");
    // The credits name the project, where its pictures and sounds come from, and its font.
    EXPECT_EQ(TextOf("projectManagerName"), "The Fourfall developers");
    EXPECT_EQ(TextOf("artName"), "Drawn and synthesised by the game's own generators");
    EXPECT_EQ(TextOf("programmingName"), "DejaVu Sans, under the Bitstream Vera licence");
    EXPECT_EQ(TextOf("version"), "Version " FOURFALL_VERSION);
    EXPECT_EQ(TextOf("backLabel"), "Back");

    // The stored language reaches every word on the screen, and a switch reaches them at once.
    prefs().SetString(PrefKeys::LANGUAGE, "TR");
    Load("Info");
    EXPECT_EQ(TextOf("projectManagerName"), "Fourfall geliştiricileri");
    EXPECT_EQ(TextOf("version"), "Sürüm " FOURFALL_VERSION);
    EXPECT_EQ(TextOf("backLabel"), "Geri");
    LanguageManager::SetLanguage("EN");
    EXPECT_EQ(TextOf("projectManagerText"), LanguageManager::GetText("projectManager"));
    EXPECT_EQ(TextOf("version"), "Version " FOURFALL_VERSION);
    EXPECT_EQ(TextOf("backLabel"), "Back");
}

TEST_F(InfoStats, BothScreensLeadBackHomeAndForgetTheSplashOnPause) {
    for (const char* screen : {"Info", "Stats"}) {
        SCOPED_TRACE(screen);
        prefs().SetInt(PrefKeys::SPLASH_PLAYED, 1);
        Load(screen);
        world().PauseApplication(true);
        // The default of -1 tells a key set to 0 from a key that was deleted.
        EXPECT_EQ(prefs().GetInt(PrefKeys::SPLASH_PLAYED, -1), 0);

        Tap("back");
        tw.Frames(1);
        EXPECT_EQ(world().screenName(), "Dashboard");

        // The screen is loaded again for each key, because the key before it has left for the
        // Dashboard. Space has no use here, so PressKey returns false for it.
        for (platform::Key key : {platform::Key::Escape, platform::Key::Back}) {
            Load(screen);
            EXPECT_FALSE(world().PressKey(platform::Key::Space));
            EXPECT_TRUE(world().PressKey(key));
            tw.Frames(1);
            EXPECT_EQ(world().screenName(), "Dashboard");
        }
    }
}

}  // namespace
