#pragma once

#include <array>
#include <string>

#include "conf/PrefKeys.h"
#include "manager/DailyEntry.h"
#include "manager/Scene.h"
#include "platform/KeyHandler.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

namespace manager {

// The home screen: the splash logo, the best score and the gold, the settings menu, the way to
// the other screens and the six tutorial pages. The widgets are set by the screen layout.
class DashboardManager : public Scene, public platform::KeyHandler {
public:
    // Frames counted since the screen started, for the splash time.
    int counter = 0;
    // Shown while another screen loads: an image with an animation graphic among its children.
    platform::Ref<platform::Object> loadingScreenBackground;
    platform::Ref<platform::Object> splashScreen;
    platform::Ref<platform::SkeletonGraphic> splashLogo;
    // The splash animation started at creation; owned by splashLogo and never read back.
    platform::TrackEntry* entry = nullptr;
    platform::Ref<platform::Object> SettingsMenu;
    platform::Ref<platform::Object> lightImage;
    platform::Ref<platform::Text> languageText;
    platform::Ref<platform::Button> language;
    platform::Ref<platform::Button> sound;
    platform::Ref<platform::Button> music;
    platform::Ref<platform::Button> info;
    platform::Ref<platform::Button> rate;
    bool settingsChecker = false;
    std::string highScoreKey = conf::PrefKeys::HIGH_SCORE;
    int highScore = 0;
    platform::Ref<platform::Text> highScoreText;
    platform::Ref<platform::Text> goldText;
    int gold = 0;
    std::string goldKey = conf::PrefKeys::GOLD;
    std::array<platform::Ref<platform::Image>, 6> tutorialImages;
    platform::Ref<platform::Button> backFlip;
    platform::Ref<platform::Button> nextFlip;
    platform::Ref<platform::Button> tutorialExit;
    // On the last page: closes the tutorial and starts a game.
    platform::Ref<platform::Button> tutorialPlay;
    platform::Ref<platform::Text> tutorial_1;
    platform::Ref<platform::Text> tutorial_2;
    platform::Ref<platform::Text> tutorial_3;
    platform::Ref<platform::Text> tutorial_4;
    platform::Ref<platform::Text> tutorial_4_combo;
    platform::Ref<platform::Text> tutorial_5_1;
    platform::Ref<platform::Text> tutorial_5_2;
    platform::Ref<platform::Text> tutorial_6_bonus;
    platform::Ref<platform::Text> tutorial_6_1;
    platform::Ref<platform::Text> tutorial_6_2;
    platform::Ref<platform::Text> tutorial_6_3;
    platform::Ref<platform::Text> tutorial_6_4;
    platform::Ref<platform::Object> tutorialBackground;
    platform::Ref<platform::Object> tutorialPanel;
    // Page index found by the last previous-page and next-page steps.
    int leftChecker = 0;
    int rightChecker = 0;
    platform::Ref<platform::Image> musicMutter;
    platform::Ref<platform::Image> soundMutter;
    // The vibration switch and its muted sign, beside music and sound.
    platform::Ref<platform::Button> vibration;
    platform::Ref<platform::Image> vibrationMutter;
    // Says that Play takes up a kept game; shown while one is kept.
    platform::Ref<platform::Text> continueMark;
    // The daily game's entry beside the buttons above.
    platform::Ref<DailyEntry> daily;
    // Offered by the daily entry while an ordinary game is kept: continue that game, or play
    // the daily game while it waits. Laid out closed.
    platform::Ref<platform::Object> dailyChoice;

    void Clicked(const std::string& action) override;
    void Update() override;
    // The splash counts frames; after it only a tap changes the screen.
    float QuietSeconds() const override;
    void OnApplicationPause(bool paused) override;
    // Escape or Back closes the tutorial, else the settings menu; with both closed the key is
    // left to the window, which quits.
    bool HandleKey(platform::Key key) override;

    // The tutorial steps, shared by the buttons and the swipes of the tutorial panel.
    void OpenTutorial();
    void NextTutorialPage();
    void PreviousTutorialPage();
    void CloseTutorial();

protected:
    void AwakeProcess() override;
    void StartProcess() override;

private:
    void GoTo(const std::string& screen);
    void ToggleSettings();
    void SwitchLanguage();
    void SwitchMute(const char* key, const platform::Ref<platform::Image>& mutter);
    void SetSettingsButtonsShown(bool shown);
    void SetTutorialButtonShown(const platform::Ref<platform::Button>& button, bool shown);
    void StartDaily();
    void SetDailyChoiceShown(bool shown);

    // 1 = the tutorial has never been shown; read when the screen starts.
    int firstRun = 1;
};

}  // namespace manager
