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

// The best score, the gold and the buttons to the other screens. Every row keeps the same side
// margin: kEdge from the centre to its outer edges.
constexpr float kEdge = 320;

void BuildHome(platform::World& world, Object& canvas, DashboardManager& dm, const Click& click) {
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, colour::kWhite, kBackdrop);
    // The logo of the splash and the information screen (its art is 560 x 400).
    MakeImage(world, canvas, "logo", {0, 522}, {336, 240}, colour::kWhite, "logo").raycastTarget =
        false;

    // Each figure sits in its own counter, its icon at the counter's left end.
    struct Counter {
        const char* icon;
        const char* iconSprite;
        const char* text;
        Ref<platform::Text> DashboardManager::*field;
        float x;
        platform::Color ink;
    };
    for (const Counter& counter : {Counter{"trophy", "trophy", "highScoreText",
                                           &DashboardManager::highScoreText, -170, colour::kText},
                                   Counter{"goldIcon", "gold", "goldText",
                                           &DashboardManager::goldText, 170, colour::kGold}}) {
        MakeImage(world, canvas, std::string(counter.text) + "Counter", {counter.x, 330}, {300, 88},
                  colour::kWhite, "counter")
            .raycastTarget = false;
        MakeImage(world, canvas, counter.icon, {counter.x - 112, 332}, {80, 80}, colour::kWhite,
                  counter.iconSprite)
            .raycastTarget = false;
        platform::Text& figure = MakeText(world, canvas, counter.text, {counter.x + 30, 330},
                                          {190, 70}, "0", platform::TextRole::Figure, counter.ink);
        figure.align = platform::TextAlign::Right;
        figure.bold = true;
        dm.*counter.field = &figure;
    }

    MakeButton(world, canvas, "play", {0, 40}, {300, 300}, ButtonConfig::PLAY, click, "btn_play");
    // Over the play button while a game is kept: the button takes it up.
    platform::Text& kept = MakeKeyedText(world, canvas, "continueMark", {0, 236}, {460, 52},
                                         "continueGame", platform::TextRole::Body, colour::kGold);
    kept.bold = true;
    kept.enabled = false;
    dm.continueMark = &kept;
    MakeButton(world, canvas, "stats", {-(kEdge - 80), -420}, {160, 160}, ButtonConfig::STATS,
               click, "btn_stats");
    MakeButton(world, canvas, "tutorial", {0, -420}, {160, 160}, ButtonConfig::TUTORIAL, click,
               "btn_tutorial");

    // The daily game between the play button and the small ones, the day's best beside it.
    platform::Button& daily = MakeButton(world, canvas, "daily", {-(kEdge - 165), -205}, {330, 110},
                                         ButtonConfig::DAILY, click, "btn_daily_wide");
    // Made before its texts, so that it hands the day's best to the label before it starts.
    auto& entry = daily.object().AddComponent<manager::DailyEntry>();
    dm.daily = &entry;
    MakeKeyedText(world, daily.object(), "dailyLabel", {36, 2}, {240, 80}, "daily",
                  platform::TextRole::Heading, colour::kText)
        .bold = true;
    MakeImage(world, canvas, "dailyBestCounter", {kEdge - 145, -205}, {290, 85}, colour::kWhite,
              "counter")
        .raycastTarget = false;
    platform::Text& best = MakeKeyedText(world, canvas, "dailyBest", {kEdge - 145, -205}, {274, 70},
                                         "dailyBest", platform::TextRole::Body, colour::kGold);
    best.bold = true;
    entry.bestText = &best;
}

// What the daily entry offers while an ordinary game is kept: a card over the home screen with
// the question and its two answers; a tap beside the card closes it.
void BuildDailyChoice(platform::World& world, Object& canvas, DashboardManager& dm,
                      const Click& click) {
    platform::Button& shade = MakeButton(world, canvas, "dailyChoice", {0, 0}, {720, 1440},
                                         ButtonConfig::DAILY_CHOICE_CLOSE, click, "");
    shade.object().GetComponent<platform::Image>()->color = colour::kDimmer;
    Object& choice = shade.object();
    MakeImage(world, choice, "dailyChoiceCard", {0, -20}, {600, 600}, colour::kWhite,
              "panel_square");
    MakeKeyedText(world, choice, "dailyChoiceText", {0, 160}, {520, 180}, "dailyChoice",
                  platform::TextRole::Body, colour::kText);
    platform::Button& keep = MakeButton(world, choice, "dailyContinue", {-135, -90}, {150, 150},
                                        ButtonConfig::DAILY_CONTINUE, click, "btn_continue");
    MakeKeyedText(world, keep.object(), "dailyContinueLabel", {0, -115}, {240, 60},
                  "dailyChoiceContinue", platform::TextRole::Caption, colour::kText);
    platform::Button& play = MakeButton(world, choice, "dailyPlay", {135, -90}, {150, 150},
                                        ButtonConfig::DAILY_PLAY, click, "btn_daily");
    MakeKeyedText(world, play.object(), "dailyPlayLabel", {0, -115}, {240, 60}, "dailyChoicePlay",
                  platform::TextRole::Caption, colour::kText);
    choice.SetActive(false);
    dm.dailyChoice = &choice;
}

// The settings menu above the settings button: language, music, sound, vibration, information
// and rating.
// Laid out closed; the controller opens it.
void BuildSettings(platform::World& world, Object& canvas, DashboardManager& dm,
                   const Click& click) {
    platform::Image& light = MakeImage(world, canvas, "lightImage", {kEdge - 80, -420}, {230, 230},
                                       colour::kWhite, "light");
    light.raycastTarget = false;
    dm.lightImage = &light.object();
    MakeButton(world, canvas, "settings", {kEdge - 80, -420}, {160, 160}, ButtonConfig::SETTINGS,
               click, "btn_settings");

    // The column stands clear of the day's best beside the daily game, with room inside its frame
    // above the top button and below the bottom one.
    constexpr float kTop = 420;
    constexpr float kStep = 105;
    constexpr float kBottom = kTop - 5 * kStep;
    const Vec2 buttonSize{96, 96};
    // The frame's art is drawn at this height: 5 steps, a button and a margin above and below.
    constexpr float kMargin = 26;
    dm.SettingsMenu = &MakeImage(world, canvas, "SettingsMenu", {kEdge - 80, (kTop + kBottom) / 2},
                                 {140, kTop - kBottom + buttonSize.y + 2 * kMargin}, colour::kWhite,
                                 "panel_column")
                           .object();
    dm.language = &MakeButton(world, canvas, "language", {kEdge - 80, kTop}, buttonSize,
                              ButtonConfig::LANGUAGE, click, "btn_language");
    platform::Text& code = MakeText(world, canvas, "languageText", {kEdge - 195, kTop}, {80, 60},
                                    "EN", platform::TextRole::Heading, colour::kText);
    code.bold = true;
    dm.languageText = &code;
    dm.music = &MakeButton(world, canvas, "music", {kEdge - 80, kTop - kStep}, buttonSize,
                           ButtonConfig::BACKGROUND_MUSIC, click, "btn_music");
    dm.sound = &MakeButton(world, canvas, "sound", {kEdge - 80, kTop - 2 * kStep}, buttonSize,
                           ButtonConfig::SOUND_EFFECT, click, "btn_sound");
    dm.vibration = &MakeButton(world, canvas, "vibration", {kEdge - 80, kTop - 3 * kStep},
                               buttonSize, ButtonConfig::VIBRATION, click, "btn_vibration");
    dm.info = &MakeButton(world, canvas, "info", {kEdge - 80, kTop - 4 * kStep}, buttonSize,
                          ButtonConfig::INFO, click, "btn_info");
    dm.rate = &MakeButton(world, canvas, "rate", {kEdge - 80, kBottom}, buttonSize,
                          ButtonConfig::RATE, click, "btn_rate");

    // The muted signs lie over their switches and let the presses through.
    for (auto [name, y, field] :
         {std::tuple{"musicMutter", kTop - kStep, &DashboardManager::musicMutter},
          std::tuple{"soundMutter", kTop - 2 * kStep, &DashboardManager::soundMutter},
          std::tuple{"vibrationMutter", kTop - 3 * kStep, &DashboardManager::vibrationMutter}}) {
        platform::Image& mutter =
            MakeImage(world, canvas, name, {kEdge - 80, y}, buttonSize, colour::kWhite, "muted");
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
        MakeImage(world, canvas, "tutorialPanel", {0, 0}, {640, 1100}, colour::kWhite, "panel_tall")
            .object();
    panel.AddComponent<manager::TutorialEvent>();
    panel.SetActive(false);
    dm.tutorialPanel = &panel;

    // Each page is a card (580 x 880, centred 40 above the panel's centre): the picture fills
    // its top, the texts lie on the space below it. On the last page each power-up's text
    // stands to the right of its art.
    struct PageText {
        const char* name;
        Ref<platform::Text> DashboardManager::*field;
        Vec2 position;
        Vec2 size;
        platform::TextRole role = platform::TextRole::Body;
        platform::Color ink = colour::kText;
    };
    constexpr Vec2 kBelow{520, 250};
    constexpr Vec2 kHalfBelow{540, 140};
    constexpr Vec2 kBeside{350, 150};
    const std::vector<std::vector<PageText>> pages = {
        {{"tutorial_1", &DashboardManager::tutorial_1, {0, -230}, kBelow}},
        {{"tutorial_2", &DashboardManager::tutorial_2, {0, -230}, kBelow}},
        {{"tutorial_3", &DashboardManager::tutorial_3, {0, -230}, kBelow}},
        // The word over page 4's picture, where its two explosions meet.
        {{"tutorial_4", &DashboardManager::tutorial_4, {0, -230}, kBelow},
         {"tutorial_4_combo",
          &DashboardManager::tutorial_4_combo,
          {0, 379},
          {300, 70},
          platform::TextRole::Heading,
          colour::kTitle}},
        // Clear of the picture above them and of the card's edge below.
        {{"tutorial_5_1", &DashboardManager::tutorial_5_1, {0, -168}, kHalfBelow},
         {"tutorial_5_2", &DashboardManager::tutorial_5_2, {0, -318}, kHalfBelow}},
        {{"tutorial_6_bonus", &DashboardManager::tutorial_6_bonus, {0, 395}, {520, 130}},
         {"tutorial_6_1", &DashboardManager::tutorial_6_1, {75, 240}, kBeside},
         {"tutorial_6_2", &DashboardManager::tutorial_6_2, {75, 65}, kBeside},
         {"tutorial_6_3", &DashboardManager::tutorial_6_3, {75, -110}, kBeside},
         {"tutorial_6_4", &DashboardManager::tutorial_6_4, {75, -285}, kBeside}},
    };
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::string number = std::to_string(page + 1);
        platform::Image& image = MakeImage(world, panel, "tutorialImage_" + number, {0, 40},
                                           {580, 880}, colour::kWhite, "tutorial_page_" + number);
        image.raycastTarget = false;
        image.enabled = false;
        dm.tutorialImages[page] = &image;
        for (const PageText& slot : pages[page]) {
            platform::Text& text = MakeText(world, panel, slot.name, slot.position, slot.size, "",
                                            slot.role, slot.ink);
            text.bold = slot.role == platform::TextRole::Heading;
            if (slot.size.x == kBeside.x) {
                text.align = platform::TextAlign::Left;
            }
            text.enabled = false;
            dm.*slot.field = &text;
        }
    }

    for (auto [name, x, action, sprite, field] :
         {std::tuple{"backFlip", -200.0f, ButtonConfig::TUTORIAL_LEFT, "btn_back",
                     &DashboardManager::backFlip},
          std::tuple{"nextFlip", 200.0f, ButtonConfig::TUTORIAL_RIGHT, "btn_next",
                     &DashboardManager::nextFlip}}) {
        platform::Button& flip =
            MakeButton(world, panel, name, {x, -475}, {120, 120}, action, click, sprite);
        flip.enabled = false;
        flip.object().GetComponent<platform::Image>()->enabled = false;
        dm.*field = &flip;
    }
    // The last page ends with the way into a game, where the next page's button was.
    platform::Button& play = MakeButton(world, panel, "tutorialPlay", {200, -475}, {120, 120},
                                        ButtonConfig::TUTORIAL_PLAY, click, "btn_continue");
    play.enabled = false;
    play.object().GetComponent<platform::Image>()->enabled = false;
    dm.tutorialPlay = &play;
    platform::Button& exit = MakeButton(world, panel, "tutorialExit", {285, 515}, {100, 100},
                                        ButtonConfig::TUTORIAL_EXIT, click, "btn_close");
    exit.enabled = false;
    exit.object().GetComponent<platform::Image>()->enabled = false;
    exit.object().SetAsFirstSibling();
    dm.tutorialExit = &exit;
}

// The splash logo, and the overlay shown while the next screen loads. The controller decides
// whether the splash plays.
void BuildOverlays(platform::World& world, Object& canvas, DashboardManager& dm,
                   const Click& click) {
    Object& splash =
        MakeImage(world, canvas, "splashScreen", {0, 0}, {720, 1440}, colour::kWhite, "background")
            .object();
    dm.splashScreen = &splash;
    // After the first start a tap on the splash skips it.
    auto& skip = splash.AddComponent<platform::Button>();
    skip.action = ButtonConfig::SKIP_SPLASH;
    skip.onClick = click;
    Object& logo = world.CreateObject("splashLogo", &splash);
    logo.localPosition = {0, 100, 0};
    logo.size = {480, 480};
    dm.splashLogo = &logo.AddComponent<platform::SkeletonGraphic>(kSplashLogo);

    platform::Image& loading = MakeImage(world, canvas, "loadingScreenBackground", {0, 0},
                                         {720, 1440}, colour::kWhite, kBackdrop);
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
    BuildDailyChoice(world, canvas, dm, click);
    BuildTutorial(world, canvas, dm, click);
    BuildOverlays(world, canvas, dm, click);
}

}  // namespace screens
