/*
 * Checks the home screen by loading it into a headless world with chosen preferences, acting on
 * it, and reading back widgets, preferences and the current screen. Most of its behaviour hangs on
 * stored values, so a test sets them before the screen opens and asks for them with a fallback
 * that tells an absent key from a stored one. Actions go in either as a tap on a named widget,
 * which tests the binding too, or straight to the manager by action name. A screen change asked
 * for by an action happens in the next frame.
 */
#include <optional>
#include <set>
#include <string>

#include "ScreenFixture.h"
#include "conf/PrefKeys.h"
#include "manager/DashboardManager.h"
#include "manager/GameManager.h"
#include "platform/KeyHandler.h"
#include "platform/SkeletonData.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/Screens.h"

namespace {

using conf::PrefKeys;
using manager::DashboardManager;
using manager::LanguageManager;

class Dashboard : public ScreenFixture {
protected:
    // Each call loads the screen anew and points `dm` at the new manager. References from an
    // earlier call should not be used after it.
    DashboardManager& Open() {
        Load("Dashboard");
        dm = world().FindObjectOfType<DashboardManager>();
        return *dm;
    }
    // A returning player: no splash, no tutorial of its own accord.
    DashboardManager& OpenAgain() {
        // With the splash marked as played and the first run as over, nothing lies on top of the
        // buttons when a test begins to tap.
        prefs().SetInt(PrefKeys::SPLASH_PLAYED, 1);
        prefs().SetInt(PrefKeys::FIRST_RUN, 0);
        return Open();
    }
    bool TutorialOpen() { return Named("tutorialPanel").activeSelf(); }

    // The manager of the home screen opened last; null until Open has run.
    DashboardManager* dm = nullptr;
};

TEST_F(Dashboard, FirstStartPlaysTheSplashThenOpensTheTutorialOnce) {
    Open();
    EXPECT_EQ(TextOf("highScoreText"), "0");
    // No gold is stored yet, so this is the amount a new player begins with.
    EXPECT_EQ(TextOf("goldText"), "1000");
    EXPECT_EQ(Named("logo").GetComponent<platform::Image>()->sprite, "logo");
    EXPECT_TRUE(ImageShown("splashScreen"));
    EXPECT_EQ(Named("splashScreen").SiblingIndex(),
              static_cast<int>(Named("Canvas").children().size()) - 1);
    auto* logo = Named("splashLogo").GetComponent<platform::SkeletonGraphic>();
    EXPECT_TRUE(logo->enabled);
    // An assertion that stops the test, since the next lines read through this pointer. The splash
    // plays on track 1, once and without looping.
    ASSERT_NE(logo->state().Current(1), nullptr);
    EXPECT_EQ(logo->state().Current(1)->animation, "animation");
    EXPECT_FALSE(logo->state().Current(1)->loop);

    // Opening the screen already accounts for the first frame, so 119 more make 120, the last on
    // which the splash still shows. The frame after it ends the splash, stores both marks and
    // opens the tutorial.
    tw.Frames(119);  // 120 frames since the start
    EXPECT_TRUE(ImageShown("splashScreen"));
    EXPECT_FALSE(TutorialOpen());
    // The first run is not marked as over while the splash is still playing; that happens together
    // with the opening of the tutorial.
    EXPECT_FALSE(prefs().HasKey(PrefKeys::FIRST_RUN));

    tw.Frames(1);
    EXPECT_FALSE(ImageShown("splashScreen"));
    EXPECT_FALSE(logo->enabled);
    EXPECT_EQ(prefs().GetInt(PrefKeys::SPLASH_PLAYED, -1), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::FIRST_RUN, -1), 0);
    EXPECT_TRUE(TutorialOpen());
    EXPECT_TRUE(ImageShown("tutorialImage_1"));

    // An ordinary return: neither the splash nor the tutorial.
    dm->Clicked("tutorial_exit");
    Open();
    EXPECT_FALSE(ImageShown("splashScreen"));
    // Longer than a whole splash, so a tutorial that was merely late would be seen too.
    tw.Frames(130);
    EXPECT_FALSE(TutorialOpen());
}

// The window reads these while it opens; one the logo no longer draws would be read for nothing,
// and one it draws but is not among them would hold back the first frame.
TEST(Splash, PicturesReadAheadAreThoseItsLogoDraws) {
    const auto logo = platform::SkeletonData::Load(screens::kSplashLogo);
    ASSERT_NE(logo, nullptr);
    // Sets, because several slots may draw the same picture, and neither repeats nor order matter.
    // Comparing for equality catches a picture missing on either side.
    std::set<std::string> drawn;
    for (const platform::SkeletonData::Slot& slot : logo->slots) {
        drawn.insert(slot.sprite);
    }
    EXPECT_EQ(drawn, std::set<std::string>(std::begin(screens::kSplashPictures),
                                           std::end(screens::kSplashPictures)));
}

TEST_F(Dashboard, LeavingTheApplicationBringsTheSplashBackButNotTheTutorial) {
    Open();
    tw.Frames(125);
    // Going to the background clears the mark at once, without waiting for a frame, as the
    // application may be ended there.
    world().PauseApplication(true);
    EXPECT_EQ(prefs().GetInt(PrefKeys::SPLASH_PLAYED, -1), 0);
    // While the home screen is shown, the next frame undoes the pause's mark.
    tw.Frames(1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::SPLASH_PLAYED, -1), 1);

    // Coming back must clear the mark as well: the frame above had set it to 1, and with 1 the
    // splash would not show. No frame may run between here and Open, or the mark would be set
    // again.
    world().PauseApplication(false);
    dm->Clicked("tutorial_exit");
    Open();
    EXPECT_TRUE(ImageShown("splashScreen"));
    // Lets the second splash run out, the moment at which a first start would open the tutorial.
    tw.Frames(125);
    EXPECT_FALSE(TutorialOpen());
}

TEST_F(Dashboard, ATapSkipsTheSplashOnlyAfterTheFirstStart) {
    // The very first start shows it whole.
    Open();
    tw.Frames(10);
    Tap("splashScreen");
    tw.Frames(2);
    EXPECT_TRUE(ImageShown("splashScreen"));
    // Together with the frames before it this passes the end of the splash, so the tutorial is
    // open and can be closed.
    tw.Frames(120);
    dm->Clicked("tutorial_exit");

    // A later start: the tap takes the player to the home screen at once.
    prefs().SetInt(PrefKeys::SPLASH_PLAYED, 0);
    Open();
    tw.Frames(10);
    ASSERT_TRUE(ImageShown("splashScreen"));
    Tap("splashScreen");
    tw.Frames(1);
    EXPECT_FALSE(ImageShown("splashScreen"));
    // Skipping stores the same mark as watching to the end, so the splash does not come back on
    // the next visit.
    EXPECT_EQ(prefs().GetInt(PrefKeys::SPLASH_PLAYED, -1), 1);
    EXPECT_FALSE(TutorialOpen());
}

TEST_F(Dashboard, EveryRowKeepsTheSameSideMargin) {
    OpenAgain();
    // Half the width is taken from the position, which is the widget's middle: a widget at -200
    // that is 300 wide has its left edge at -350.
    auto left = [&](const char* name) {
        return Named(name).WorldPosition().x - Named(name).size.x / 2;
    };
    auto right = [&](const char* name) {
        return Named(name).WorldPosition().x + Named(name).size.x / 2;
    };
    // A negative number, since x is 0 in the middle of the screen. A left edge at -350 therefore
    // asks for right edges at +350, hence the minus sign below.
    const float margin = left("highScoreTextCounter");
    for (const char* name : {"daily", "stats"}) {
        EXPECT_FLOAT_EQ(left(name), margin) << name;
    }
    for (const char* name : {"goldTextCounter", "dailyBestCounter", "settings"}) {
        EXPECT_FLOAT_EQ(right(name), -margin) << name;
    }
}

TEST_F(Dashboard, PlaySaysThatItTakesUpAKeptGame) {
    for (const int kept : {0, 1}) {
        // A stored 1 means that a game was kept when the player went home; with 0 the mark stays
        // hidden.
        prefs().SetInt(PrefKeys::TO_HOME, kept);
        OpenAgain();
        EXPECT_EQ(TextShown("continueMark"), kept == 1);
    }
    // The loop ended with a kept game, so the mark is still showing when its words are read.
    EXPECT_EQ(TextOf("continueMark"), "Continue your game");
}

TEST_F(Dashboard, SplashFollowsTheStoredFlag) {
    struct Case {
        // Empty stands for a key that is not stored, which must behave like a stored 0.
        std::optional<int> stored;
        bool shown;
        bool animated;
    };
    // Any other value leaves the splash as laid out: shown, but not started.
    for (const Case& c : {Case{std::nullopt, true, true}, Case{0, true, true},
                          Case{1, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // The visit before has left its own value behind, so the key is removed before this case
        // stores its own, or stores none.
        prefs().DeleteKey(PrefKeys::SPLASH_PLAYED);
        if (c.stored) {
            prefs().SetInt(PrefKeys::SPLASH_PLAYED, *c.stored);
        }
        Open();
        auto* logo = Named("splashLogo").GetComponent<platform::SkeletonGraphic>();
        EXPECT_EQ(ImageShown("splashScreen"), c.shown);
        EXPECT_EQ(logo->enabled, c.shown);
        // An empty track 1 means the animation was not started. For the value 2 that is the one
        // difference from an ordinary splash.
        EXPECT_EQ(logo->state().Current(1) != nullptr, c.animated);
    }
}

TEST_F(Dashboard, OtherScreensOpenBehindTheLoadingOverlayWithTheGoldStored) {
    for (auto [action, screen] :
         {std::pair{"play", "Game"}, std::pair{"info", "Info"}, std::pair{"stats", "Stats"}}) {
        SCOPED_TRACE(action);
        // Without a stored amount, the 1000 found after the click must have been written by the
        // click itself.
        prefs().DeleteKey(PrefKeys::GOLD);
        Open();
        EXPECT_FALSE(ImageShown("loadingScreenBackground"));
        dm->Clicked(action);
        EXPECT_EQ(prefs().GetInt(PrefKeys::GOLD, -1), 1000);
        // Checked before the frame: the gold is stored and the overlay is up while the home screen
        // is still the current one. The frame below then changes the screen.
        EXPECT_TRUE(ImageShown("loadingScreenBackground"));
        EXPECT_TRUE(Named("loadingAnimation").GetComponent<platform::SkeletonGraphic>()->enabled);
        tw.Frames(1);
        EXPECT_EQ(world().screenName(), screen);
    }
}

TEST_F(Dashboard, GameScreenStartsWithTheGoldShownAtHome) {
    // The amount travels through the preferences: home stores it on the click, and the game screen
    // reads it as it starts.
    Open().Clicked("play");
    tw.Frames(1);
    auto* game = world().FindObjectOfType<manager::GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gold, 1000);
}

// Taps use the names of widgets, which can differ from the action behind them: the widget
// "tutorialExit" sends "tutorial_exit". A wrong binding shows here and not in the tests that call
// Clicked.
TEST_F(Dashboard, ButtonsAreBoundToTheirActions) {
    OpenAgain();
    Tap("rate");  // the settings menu is closed: its buttons neither draw nor react
    EXPECT_TRUE(device().openedAddresses.empty());
    Tap("settings");
    EXPECT_TRUE(dm->settingsChecker);
    Tap("rate");
    // Exactly one address, so the tap made while the menu was closed did not open one of its own.
    EXPECT_EQ(device().openedAddresses, std::vector<std::string>{FOURFALL_RATE_URL});
    Tap("tutorial");
    EXPECT_TRUE(TutorialOpen());
    Tap("nextFlip");
    EXPECT_TRUE(ImageShown("tutorialImage_2"));
    Tap("tutorialExit");
    EXPECT_FALSE(TutorialOpen());

    for (auto [button, screen] : {std::pair{"play", "Game"}, std::pair{"stats", "Stats"}}) {
        // Each tap leaves the home screen, so it is opened again for the next button.
        OpenAgain();
        Tap(button);
        tw.Frames(1);
        EXPECT_EQ(world().screenName(), screen);
    }
    OpenAgain();
    // The info button sits in the settings menu and reacts only while that is open.
    Tap("settings");
    Tap("info");
    tw.Frames(1);
    EXPECT_EQ(world().screenName(), "Info");
}

TEST_F(Dashboard, OpeningAndClosingTheSettingsLeavesEveryWidgetAsCreated) {
    Open();
    // A snapshot of all widget states. Comparing the whole list after closing catches a widget
    // left on that the names below do not mention.
    const std::vector<std::string> created = WidgetStates();
    for (const char* name :
         {"SettingsMenu", "lightImage", "language", "music", "sound", "info", "rate"}) {
        EXPECT_FALSE(ImageShown(name)) << name;
    }
    // Drawing and reacting are separate switches: a hidden button that stayed clickable would
    // still take taps.
    EXPECT_FALSE(Named("rate").GetComponent<platform::Button>()->clickable);

    dm->Clicked("settings");
    EXPECT_TRUE(dm->settingsChecker);
    for (const char* name :
         {"SettingsMenu", "lightImage", "language", "music", "sound", "info", "rate"}) {
        EXPECT_TRUE(ImageShown(name)) << name;
    }
    EXPECT_TRUE(Named("rate").GetComponent<platform::Button>()->clickable);
    EXPECT_TRUE(TextShown("languageText"));

    dm->Clicked("settings");
    EXPECT_FALSE(dm->settingsChecker);
    EXPECT_EQ(WidgetStates(), created);

    // Actions are compared exactly; unknown ones do nothing.
    for (const char* action : {"", "Settings", "PLAY", "tutorial "}) {
        // An empty name, a capital letter, all capitals and a trailing space: none may be taken
        // for a known action, change a widget or start a screen.
        dm->Clicked(action);
    }
    EXPECT_EQ(WidgetStates(), created);
    EXPECT_FALSE(world().loadPending());
}

TEST_F(Dashboard, LanguageComesFromTheDeviceUntilThePlayerChooses) {
    struct Case {
        const char* device;
        std::optional<std::string> stored;
        const char* shown;  // shown and selected at creation, and still after opening the menu
        const char* afterSwitch;  // stored, shown and selected after the switch
    };
    const Case cases[] = {
        {"English", std::nullopt, "EN", "TR"},
        {"Turkish", std::nullopt, "TR", "EN"},
        // A choice holds on a phone of the other language.
        {"English", "TR", "TR", "EN"},
        {"Turkish", "EN", "EN", "TR"},
        {"Turkish", "TR", "TR", "EN"},
        // A value that is neither code is no choice: the phone's language, and the switch works.
        {"English", "tr", "EN", "TR"},
        {"Turkish", "", "TR", "EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + c.stored.value_or("absent"));
        // The shared language is first set to the one not expected, so a value left from the case
        // before cannot pass for the result of opening the screen.
        LanguageManager::SetLanguage(c.shown[0] == 'E' ? "TR" : "EN");
        device().systemLanguage = c.device;
        prefs().DeleteKey(PrefKeys::LANGUAGE);
        if (c.stored) {
            prefs().SetString(PrefKeys::LANGUAGE, *c.stored);
        }
        Open();
        EXPECT_EQ(TextOf("languageText"), c.shown);
        EXPECT_EQ(LanguageManager::GetLanguage(), c.shown);

        dm->Clicked("settings");
        EXPECT_EQ(TextOf("languageText"), c.shown);
        EXPECT_EQ(LanguageManager::GetLanguage(), c.shown);
        // Showing the phone's language does not store it as the player's choice. The key stays
        // absent, or keeps its unknown value such as "tr", until the switch is used.
        EXPECT_EQ(prefs().GetString(PrefKeys::LANGUAGE, "absent"), c.stored.value_or("absent"));

        // The switch goes by the language in use and not by the stored text: with "tr" stored on
        // an English phone, EN is in use and the switch gives TR.
        dm->Clicked("language");
        EXPECT_EQ(prefs().GetString(PrefKeys::LANGUAGE, "absent"), c.afterSwitch);
        EXPECT_EQ(TextOf("languageText"), c.afterSwitch);
        EXPECT_EQ(LanguageManager::GetLanguage(), c.afterSwitch);

        // The next visit of the home screen keeps the choice.
        Open();
        EXPECT_EQ(LanguageManager::GetLanguage(), c.afterSwitch);
    }
}

TEST_F(Dashboard, MuteSwitchesToggleOnlyZeroAndOne) {
    struct Case {
        const char* action;
        const char* key;
        const char* sign;
        int stored;
        // The sign is the mark over a muted switch: on for a stored 1, off for 0, and turned over
        // by the click along with the value.
        bool signOnOpen;
        int storedAfter;
        bool signAfter;
    };
    const Case cases[] = {
        {"background_music", PrefKeys::BACKGROUND_MUSIC_MUTE, "musicMutter", 0, false, 1, true},
        {"background_music", PrefKeys::BACKGROUND_MUSIC_MUTE, "musicMutter", 1, true, 0, false},
        {"sound_effect", PrefKeys::SOUND_MUTE, "soundMutter", 0, false, 1, true},
        {"sound_effect", PrefKeys::SOUND_MUTE, "soundMutter", 1, true, 0, false},
        {"vibration", PrefKeys::VIBRATION_MUTE, "vibrationMutter", 0, false, 1, true},
        {"vibration", PrefKeys::VIBRATION_MUTE, "vibrationMutter", 1, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.stored));
        prefs().SetInt(c.key, c.stored);
        Open().Clicked("settings");
        EXPECT_EQ(ImageShown(c.sign), c.signOnOpen);
        dm->Clicked(c.action);
        EXPECT_EQ(prefs().GetInt(c.key, -1), c.storedAfter);
        EXPECT_EQ(ImageShown(c.sign), c.signAfter);
    }

    // Any other value: the switch does nothing and the sign stays as it was.
    for (auto [action, key, sign] :
         {std::tuple{"background_music", PrefKeys::BACKGROUND_MUSIC_MUTE, "musicMutter"},
          std::tuple{"sound_effect", PrefKeys::SOUND_MUTE, "soundMutter"},
          std::tuple{"vibration", PrefKeys::VIBRATION_MUTE, "vibrationMutter"}}) {
        prefs().SetInt(key, 2);
        Open().Clicked("settings");
        for (bool shown : {false, true}) {
            // The sign is forced both on and off, since a switch that always hid it, or always
            // showed it, would pass with one of the two alone.
            Named(sign).GetComponent<platform::Image>()->enabled = shown;
            dm->Clicked(action);
            EXPECT_EQ(prefs().GetInt(key, -1), 2);
            EXPECT_EQ(ImageShown(sign), shown) << action;
        }
    }
}

TEST_F(Dashboard, EscapeClosesTheTutorialThenTheSettingsThenLeavesTheKeyToTheWindow) {
    OpenAgain();
    dm->Clicked("settings");
    dm->Clicked("tutorial");
    // The return value says whether the screen used the key. Space is not used, so the tutorial
    // stays open.
    EXPECT_FALSE(world().PressKey(platform::Key::Space));
    EXPECT_TRUE(TutorialOpen());

    // One press closes one layer: first the tutorial, with the settings left open beneath it, then
    // the settings. Back counts the same as Escape.
    EXPECT_TRUE(world().PressKey(platform::Key::Escape));
    EXPECT_FALSE(TutorialOpen());
    EXPECT_TRUE(dm->settingsChecker);
    EXPECT_TRUE(world().PressKey(platform::Key::Back));
    EXPECT_FALSE(dm->settingsChecker);
    EXPECT_FALSE(ImageShown("SettingsMenu"));
    // With nothing left to close, the key is reported as unused, which leaves it to the window.
    EXPECT_FALSE(world().PressKey(platform::Key::Escape));
}

}  // namespace
