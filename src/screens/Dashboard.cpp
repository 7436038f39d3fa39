#include <string>

#include "conf/ButtonConfig.h"
#include "manager/DashboardManager.h"
#include "manager/TutorialEvent.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

using conf::ButtonConfig;
using manager::DashboardManager;
using platform::Object;
using platform::Ref;
using platform::Vec2;
namespace colour = palette;

namespace {

using Click = std::function<void(const std::string&)>;

// The best score, the gold and the buttons to the other screens.
void BuildHome(platform::World& world, Object& canvas, DashboardManager& dm, const Click& click) {
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, colour::kBackground, "background");
    MakeLabel(world, canvas, "title", {0, 520}, {660, 130}, "gameTitle", 84, colour::kTitle).bold =
        true;

    MakeImage(world, canvas, "trophy", {-260, 340}, {72, 72}, colour::kGold, "trophy")
        .raycastTarget = false;
    platform::Text& highScore =
        MakeText(world, canvas, "highScoreText", {-120, 340}, {190, 72}, "0", 48, colour::kText);
    highScore.align = platform::TextAlign::Left;
    dm.highScoreText = &highScore;
    MakeImage(world, canvas, "goldIcon", {80, 340}, {72, 72}, colour::kGold, "gold").raycastTarget =
        false;
    platform::Text& gold =
        MakeText(world, canvas, "goldText", {220, 340}, {190, 72}, "0", 48, colour::kGold);
    gold.align = platform::TextAlign::Left;
    dm.goldText = &gold;

    MakeButton(world, canvas, "play", {0, 80}, {280, 200}, ButtonConfig::PLAY, click, "",
               colour::kGreen, "btn_play");
    MakeButton(world, canvas, "stats", {-230, -420}, {150, 150}, ButtonConfig::STATS, click, "",
               colour::kBlue, "btn_stats");
    MakeButton(world, canvas, "tutorial", {0, -420}, {150, 150}, ButtonConfig::TUTORIAL, click, "",
               colour::kOrange, "btn_tutorial");
}

// The settings menu above the settings button: language, music, sound, information and rating.
// Laid out closed; the controller opens it.
void BuildSettings(platform::World& world, Object& canvas, DashboardManager& dm,
                   const Click& click) {
    platform::Image& light =
        MakeImage(world, canvas, "lightImage", {230, -420}, {190, 190}, colour::kLight, "light");
    light.raycastTarget = false;
    dm.lightImage = &light.object();
    MakeButton(world, canvas, "settings", {230, -420}, {150, 150}, ButtonConfig::SETTINGS, click,
               "", colour::kViolet, "btn_settings");

    dm.SettingsMenu =
        &MakeImage(world, canvas, "SettingsMenu", {230, -20}, {140, 600}, colour::kPanel, "panel")
             .object();
    const Vec2 buttonSize{100, 100};
    dm.language = &MakeButton(world, canvas, "language", {230, 220}, buttonSize,
                              ButtonConfig::LANGUAGE, click, "", colour::kCyan, "btn_language");
    platform::Text& code =
        MakeText(world, canvas, "languageText", {125, 220}, {80, 60}, "EN", 40, colour::kText);
    code.bold = true;
    dm.languageText = &code;
    dm.music = &MakeButton(world, canvas, "music", {230, 100}, buttonSize,
                           ButtonConfig::BACKGROUND_MUSIC, click, "", colour::kPink, "btn_music");
    dm.sound = &MakeButton(world, canvas, "sound", {230, -20}, buttonSize,
                           ButtonConfig::SOUND_EFFECT, click, "", colour::kOrange, "btn_sound");
    dm.info = &MakeButton(world, canvas, "info", {230, -140}, buttonSize, ButtonConfig::INFO, click,
                          "", colour::kGreen, "btn_info");
    dm.rate = &MakeButton(world, canvas, "rate", {230, -260}, buttonSize, ButtonConfig::RATE, click,
                          "", colour::kGold, "btn_rate");

    // The muted signs lie over their switches and let the presses through.
    for (auto [name, y, field] :
         {std::tuple{"musicMutter", 100.0f, &DashboardManager::musicMutter},
          std::tuple{"soundMutter", -20.0f, &DashboardManager::soundMutter}}) {
        platform::Image& mutter =
            MakeImage(world, canvas, name, {230, y}, buttonSize, colour::kMuted, "muted");
        mutter.raycastTarget = false;
        mutter.enabled = false;
        dm.*field = &mutter;
    }
}

// The six tutorial pages on a panel that takes the swipes. Each page's image comes after the
// texts of the pages before it, so a later page covers what earlier pages left shown.
void BuildTutorial(platform::World& world, Object& canvas, DashboardManager& dm,
                   const Click& click) {
    Object& backdrop =
        MakeImage(world, canvas, "tutorialBackground", {0, 0}, {720, 1440}, colour::kShade)
            .object();
    backdrop.SetActive(false);
    dm.tutorialBackground = &backdrop;

    Object& panel =
        MakeImage(world, canvas, "tutorialPanel", {0, 0}, {640, 1100}, colour::kPanel, "panel")
            .object();
    panel.AddComponent<manager::TutorialEvent>();
    panel.SetActive(false);
    dm.tutorialPanel = &panel;

    struct TextSpec {
        const char* name;
        Ref<platform::Text> DashboardManager::*field;
        float y;
        float height;
    };
    const std::vector<std::vector<TextSpec>> pages = {
        {{"tutorial_1", &DashboardManager::tutorial_1, -280, 200}},
        {{"tutorial_2", &DashboardManager::tutorial_2, -280, 200}},
        {{"tutorial_3", &DashboardManager::tutorial_3, -280, 200}},
        {{"tutorial_4", &DashboardManager::tutorial_4, -280, 200}},
        {{"tutorial_5_1", &DashboardManager::tutorial_5_1, -200, 110},
         {"tutorial_5_2", &DashboardManager::tutorial_5_2, -320, 110}},
        {{"tutorial_6_bonus", &DashboardManager::tutorial_6_bonus, 330, 120},
         {"tutorial_6_1", &DashboardManager::tutorial_6_1, 180, 120},
         {"tutorial_6_2", &DashboardManager::tutorial_6_2, 30, 120},
         {"tutorial_6_3", &DashboardManager::tutorial_6_3, -120, 120},
         {"tutorial_6_4", &DashboardManager::tutorial_6_4, -270, 120}},
    };
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::string number = std::to_string(page + 1);
        platform::Image& image = MakeImage(world, panel, "tutorialImage_" + number, {0, 60},
                                           {580, 900}, colour::kPage, "tutorial_page_" + number);
        image.raycastTarget = false;
        image.enabled = false;
        dm.tutorialImages[page] = &image;
        for (const TextSpec& spec : pages[page]) {
            platform::Text& text = MakeText(world, panel, spec.name, {0, spec.y},
                                            {540, spec.height}, "", 32, colour::kPageText);
            text.enabled = false;
            dm.*spec.field = &text;
        }
    }

    for (auto [name, x, action, sprite, field] :
         {std::tuple{"backFlip", -200.0f, ButtonConfig::TUTORIAL_LEFT, "btn_back",
                     &DashboardManager::backFlip},
          std::tuple{"nextFlip", 200.0f, ButtonConfig::TUTORIAL_RIGHT, "btn_next",
                     &DashboardManager::nextFlip}}) {
        platform::Button& flip = MakeButton(world, panel, name, {x, -470}, {160, 100}, action,
                                            click, "", colour::kBlue, sprite);
        flip.enabled = false;
        flip.object().GetComponent<platform::Image>()->enabled = false;
        dm.*field = &flip;
    }
    platform::Button& exit =
        MakeButton(world, panel, "tutorialExit", {270, 500}, {80, 80}, ButtonConfig::TUTORIAL_EXIT,
                   click, "", colour::kRed, "btn_close");
    exit.enabled = false;
    exit.object().GetComponent<platform::Image>()->enabled = false;
    exit.object().SetAsFirstSibling();
    dm.tutorialExit = &exit;
}

// The splash logo, and the overlay shown while the next screen loads. The controller decides
// whether the splash plays.
void BuildOverlays(platform::World& world, Object& canvas, DashboardManager& dm) {
    Object& splash =
        MakeImage(world, canvas, "splashScreen", {0, 0}, {720, 1440}, colour::kSplash).object();
    dm.splashScreen = &splash;
    Object& logo = world.CreateObject("splashLogo", &splash);
    logo.localPosition = {0, 100, 0};
    logo.size = {480, 480};
    dm.splashLogo = &logo.AddComponent<platform::SkeletonGraphic>("logo");

    platform::Image& loading =
        MakeImage(world, canvas, "loadingScreenBackground", {0, 0}, {720, 1440}, colour::kShade);
    loading.enabled = false;
    dm.loadingScreenBackground = &loading.object();
    Object& spinner = world.CreateObject("loadingAnimation", &loading.object());
    spinner.size = {200, 200};
    auto& graphic = spinner.AddComponent<platform::SkeletonGraphic>("loading");
    graphic.state().SetAnimation(0, "loading", true);
    graphic.enabled = false;
}

}  // namespace

void BuildDashboard(platform::World& world) {
    auto& dm = world.CreateObject("DashboardManager").AddComponent<DashboardManager>();
    Click click = [controller = Ref<DashboardManager>(&dm)](const std::string& action) {
        if (DashboardManager* target = controller.get()) {
            target->Clicked(action);
        }
    };
    Object& canvas = MakeCanvas(world);
    BuildHome(world, canvas, dm, click);
    BuildSettings(world, canvas, dm, click);
    BuildTutorial(world, canvas, dm, click);
    BuildOverlays(world, canvas, dm);
}

}  // namespace screens
