/*
 * Runs the home screen: it shows the splash, the stored score and gold, the settings menu and the
 * choice offered before a daily game. AwakeProcess sets the language and the splash, StartProcess
 * loads the figures, and Update counts frames until the splash ends and a first run opens the
 * tutorial. Button presses arrive in Clicked as action names, and changes of screen go through
 * GoTo. Choices and figures live in the preference store, which is how they carry over to other
 * screens.
 */
#include "manager/DashboardManager.h"

#include <limits>

#include "conf/ButtonConfig.h"
#include "manager/KeptGameAside.h"
#include "manager/LanguageManager.h"
#include "manager/StoredLanguage.h"
#include "manager/WidgetSwitch.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace manager {

using conf::ButtonConfig;
using conf::PrefKeys;

namespace {

// The splash plays for this many frames after the screen starts.
constexpr int kSplashFrames = 120;

}  // namespace

void DashboardManager::AwakeProcess() {
    world().time().targetFrameRate = 60;
    const std::string systemLanguage = world().device().SystemLanguage();
    platform::Log::Debug(systemLanguage);
    // The player's choice once made, the phone's language until then: every screen reads the same.
    const std::string code = ChosenLanguage(world().prefs(), world().device());
    SetText(languageText, code);
    // The label shows only the code; this call is what makes later LanguageManager texts come out
    // in that language.
    LanguageManager::SetLanguage(code);

    SetImageShown(SettingsMenu, false);
    SetSettingsButtonsShown(false);
    SetImageShown(lightImage, false);
    SetShown(languageText, false);

    platform::PreferenceStore& prefs = world().prefs();
    const int splashPlayed = prefs.GetInt(PrefKeys::SPLASH_PLAYED, 0);
    platform::Log::Debug(std::to_string(splashPlayed));
    // A stored 1 skips the splash and 0 plays it; any other value leaves the splash objects as the
    // screen was built.
    if (splashPlayed == 1) {
        SetImageShown(splashScreen, false);
        SetShown(splashLogo, false);
    } else if (splashPlayed == 0) {
        if (platform::Object* splash = splashScreen.get()) {
            splash->SetAsLastSibling();
        }
        SetShown(splashLogo, true);
        SetImageShown(splashScreen, true);
        if (platform::SkeletonGraphic* logo = splashLogo.get()) {
            entry = logo->state().SetAnimation(1, "animation", false);
        }
    }
}

void DashboardManager::StartProcess() {
    platform::PreferenceStore& prefs = world().prefs();
    // A game set aside for the daily game is kept again once the daily game is over.
    KeptGameAside::TakeBack(prefs);
    firstRun = prefs.GetInt(PrefKeys::FIRST_RUN, 1);
    highScore = prefs.GetInt(highScoreKey, 0);
    SetText(highScoreText, std::to_string(highScore));
    gold = prefs.GetInt(goldKey, 1000);
    SetText(goldText, std::to_string(gold));
    // Read only after TakeBack above, so that a game which has just been taken back is marked as
    // well.
    SetShown(continueMark, prefs.GetInt(PrefKeys::TO_HOME, 0) == 1);
}

void DashboardManager::Update() {
    // The count stops at 121, one past the splash. Until then each frame returns early; from the
    // frame that reaches 121 on, everything below runs every frame.
    if (counter <= kSplashFrames) {
        ++counter;
        if (counter <= kSplashFrames) {
            return;
        }
    }
    // Written every frame, so that a pause while the screen is shown cannot bring the splash back
    // on the next visit.
    world().prefs().SetInt(PrefKeys::SPLASH_PLAYED, 1);
    SetImageShown(splashScreen, false);
    SetShown(splashLogo, false);
    // Clearing both the stored flag and the field makes this run once, although the code around it
    // runs every frame. It waits for the end of the splash, so the tutorial does not open beneath
    // it.
    if (firstRun == 1) {
        world().prefs().SetInt(PrefKeys::FIRST_RUN, 0);
        firstRun = 0;
        OpenTutorial();
    }
}

float DashboardManager::QuietSeconds() const {
    // The same bound as in Update: the screen counts as busy until the splash has been taken down,
    // and from then on has nothing of its own to wait for.
    return counter <= kSplashFrames ? 0 : std::numeric_limits<float>::infinity();
}

void DashboardManager::OnApplicationPause(bool paused) {
    (void)paused;
    // Makes the next visit play the splash again, unless Update sets the mark back to 1 first, as
    // it does on each frame after the splash.
    world().prefs().SetInt(PrefKeys::SPLASH_PLAYED, 0);
}

// Escape and Back close one thing per press, in the order tutorial, settings, daily choice. With
// none of them open the result is false, which leaves the key unhandled.
bool DashboardManager::HandleKey(platform::Key key) {
    if (key != platform::Key::Escape && key != platform::Key::Back) {
        return false;
    }
    if (platform::Object* panel = tutorialPanel.get(); panel && panel->activeSelf()) {
        CloseTutorial();
        return true;
    }
    if (settingsChecker) {
        ToggleSettings();
        return true;
    }
    if (platform::Object* choice = dailyChoice.get(); choice && choice->activeSelf()) {
        SetDailyChoiceShown(false);
        return true;
    }
    return false;
}

void DashboardManager::Clicked(const std::string& action) {
    if (action == ButtonConfig::PLAY) {
        GoTo("Game");
    } else if (action == ButtonConfig::INFO) {
        GoTo("Info");
    } else if (action == ButtonConfig::STATS) {
        GoTo("Stats");
    } else if (action == ButtonConfig::SETTINGS) {
        ToggleSettings();
    } else if (action == ButtonConfig::LANGUAGE) {
        SwitchLanguage();
    } else if (action == ButtonConfig::BACKGROUND_MUSIC) {
        SwitchMute(PrefKeys::BACKGROUND_MUSIC_MUTE, musicMutter);
    } else if (action == ButtonConfig::SOUND_EFFECT) {
        SwitchMute(PrefKeys::SOUND_MUTE, soundMutter);
    } else if (action == ButtonConfig::VIBRATION) {
        SwitchMute(PrefKeys::VIBRATION_MUTE, vibrationMutter);
    } else if (action == ButtonConfig::SKIP_SPLASH) {
        // Only a player who has seen it once may skip it; the first start shows it whole.
        if (firstRun == 0 && counter < kSplashFrames) {
            // Set to the last splash frame and not past it: the next Update raises it to 121 and
            // goes through the normal end of the splash in that same frame.
            counter = kSplashFrames;
        }
    } else if (action == ButtonConfig::RATE) {
        world().device().OpenURL(FOURFALL_RATE_URL);
    } else if (action == ButtonConfig::TUTORIAL) {
        OpenTutorial();
    } else if (action == ButtonConfig::TUTORIAL_LEFT) {
        PreviousTutorialPage();
    } else if (action == ButtonConfig::TUTORIAL_RIGHT) {
        NextTutorialPage();
    } else if (action == ButtonConfig::TUTORIAL_EXIT) {
        CloseTutorial();
    } else if (action == ButtonConfig::TUTORIAL_PLAY) {
        CloseTutorial();
        GoTo("Game");
    } else if (action == ButtonConfig::DAILY) {
        // An ordinary game in progress would be in the way of the daily one, so the player is
        // asked first; without one the daily game starts at once.
        if (KeptGameAside::OrdinaryKept(world().prefs())) {
            SetDailyChoiceShown(true);
        } else {
            StartDaily();
        }
    } else if (action == ButtonConfig::DAILY_CONTINUE) {
        SetDailyChoiceShown(false);
        GoTo("Game");
    } else if (action == ButtonConfig::DAILY_PLAY) {
        SetDailyChoiceShown(false);
        // Has to come before StartDaily: DailyEntry::Request sets no daily start while the store
        // marks a kept game, so the ordinary game must be out of the way first.
        KeptGameAside::Put(world().prefs());
        StartDaily();
    } else if (action == ButtonConfig::DAILY_CHOICE_CLOSE) {
        SetDailyChoiceShown(false);
    }
}

void DashboardManager::StartDaily() {
    // Without a daily entry on the screen nothing happens, so no ordinary game starts in place of
    // the daily one.
    if (DailyEntry* entry = daily.get()) {
        entry->Request();
        GoTo("Game");
    }
}

void DashboardManager::SetDailyChoiceShown(bool shown) {
    if (platform::Object* choice = dailyChoice.get()) {
        choice->SetActive(shown);
        choice->SetAsLastSibling();
    }
}

void DashboardManager::GoTo(const std::string& screen) {
    // The game screen reads the gold from the store, so a first run hands it the 1000 shown here.
    world().prefs().SetInt(goldKey, gold);
    SetImageShown(loadingScreenBackground, true);
    if (platform::Object* overlay = loadingScreenBackground.get()) {
        if (auto* graphic = overlay->GetComponentInChildren<platform::SkeletonGraphic>()) {
            graphic->enabled = true;
        }
    }
    world().LoadScreen(screen);
}

void DashboardManager::SetSettingsButtonsShown(bool shown) {
    for (const auto* button : {&language, &sound, &music, &vibration, &info, &rate}) {
        SetButtonImageShown(*button, shown);
        if (platform::Button* target = button->get()) {
            // Clicks are switched along with the picture, so a button of the closed menu does not
            // react while it cannot be seen.
            target->clickable = shown;
        }
    }
}

void DashboardManager::ToggleSettings() {
    platform::PreferenceStore& prefs = world().prefs();
    if (settingsChecker) {
        SetImageShown(SettingsMenu, false);
        SetSettingsButtonsShown(false);
        settingsChecker = false;
        SetImageShown(lightImage, false);
        SetShown(languageText, false);
        // The mute marks lie outside the button list and are hidden one by one; opening the menu
        // shows again only those whose setting is muted.
        SetShown(musicMutter, false);
        SetShown(soundMutter, false);
        SetShown(vibrationMutter, false);
        return;
    }
    SetImageShown(SettingsMenu, true);
    SetSettingsButtonsShown(true);
    settingsChecker = true;
    SetImageShown(lightImage, true);
    SetShown(languageText, true);
    // Opening the menu only shows the language; it never changes it.
    SetText(languageText, ChosenLanguage(prefs, world().device()));
    for (const auto& [key, mutter] : {std::pair{PrefKeys::BACKGROUND_MUSIC_MUTE, &musicMutter},
                                      std::pair{PrefKeys::SOUND_MUTE, &soundMutter},
                                      std::pair{PrefKeys::VIBRATION_MUTE, &vibrationMutter}}) {
        const int muted = prefs.GetInt(key, 0);
        // A stored value other than 0 or 1 leaves the mark as it is; SwitchMute ignores such a
        // value too.
        if (muted == 0 || muted == 1) {
            SetShown(*mutter, muted == 1);
        }
    }
}

void DashboardManager::SwitchLanguage() {
    platform::PreferenceStore& prefs = world().prefs();
    // Switches from the language in effect, which is the phone's until the player has chosen. "TR"
    // gives "EN", and any other code gives "TR".
    const std::string code = ChosenLanguage(prefs, world().device()) == "TR" ? "EN" : "TR";
    prefs.SetString(PrefKeys::LANGUAGE, code);
    LanguageManager::SetLanguage(code);
    SetText(languageText, code);
}

void DashboardManager::SwitchMute(const char* key, const platform::Ref<platform::Image>& mutter) {
    platform::PreferenceStore& prefs = world().prefs();
    const int muted = prefs.GetInt(key, 0);
    if (muted != 0 && muted != 1) {
        return;
    }
    // The mark and the store both take the opposite of the old value: from 0 the mark appears and
    // 1 is stored, from 1 it goes and 0 is stored.
    SetShown(mutter, muted == 0);
    prefs.SetInt(key, muted == 0 ? 1 : 0);
}

}  // namespace manager
