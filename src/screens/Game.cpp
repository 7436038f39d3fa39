// The game screen: the board, the waiting shape's lanes, the touch area, the score and bar,
// the power-ups, the pause menu, the game-over summary and the six ball templates.
#include "manager/AnimationManager.h"
#include "manager/BallScript.h"
#include "manager/BarManager.h"
#include "manager/EventScript.h"
#include "manager/GameManager.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

using manager::GameManager;
using platform::Color;
using platform::Object;
using platform::Ref;
using platform::Vec2;

namespace {

const Color kInk{0.12f, 0.13f, 0.2f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGoldInk{1, 0.84f, 0.3f, 1};

// One template per colour code; the ball's look comes from its sprite, the burst is tinted to
// match.
platform::Prefab BallTemplate(const char* sprite, Color burst) {
    return [sprite, burst](Object& ball) {
        ball.size = {86, 86};
        auto& image = ball.AddComponent<platform::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        ball.AddComponent<manager::BallScript>();
        Object& explosion = ball.world().CreateObject("Explosion", &ball);
        explosion.size = {86, 86};
        auto& graphic = explosion.AddComponent<platform::SkeletonGraphic>("ball");
        graphic.color = burst;
        graphic.enabled = false;
        explosion.AddComponent<manager::AnimationManager>();
    };
}

// A text that starts hidden, for the pause menu and the summary.
Ref<platform::Text> HiddenText(platform::World& world, Object& parent, const char* name, Vec2 at,
                               float size, Color color = kInk) {
    platform::Text& text = MakeText(world, parent, name, at, {480, size * 1.4f}, "", size, color);
    text.enabled = false;
    return &text;
}

}  // namespace

void BuildGame(platform::World& world) {
    Object& controller = world.CreateObject("GameManager");
    auto& gm = controller.AddComponent<GameManager>();
    Ref<GameManager> gmRef = &gm;
    auto click = [gmRef](const std::string& action) {
        if (gmRef) {
            gmRef->Clicked(action);
        }
    };
    auto button = [&](Object& parent, const char* name, Vec2 at, Vec2 size, const char* action,
                      const char* sprite, const std::string& label = "") -> Ref<platform::Button> {
        return &MakeButton(world, parent, name, at, size, action, click, label, kWhite, sprite);
    };

    Object& canvas = MakeCanvas(world);
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, {0.16f, 0.2f, 0.36f, 1},
              "background");
    MakeImage(world, canvas, "board", {-1, -213}, {730, 910}, {0.09f, 0.11f, 0.2f, 1}, "board")
        .raycastTarget = false;
    for (const char* name : {"laneIndicator0", "laneIndicator1"}) {
        platform::Image& lane = MakeImage(world, canvas, name, {-46, -213}, {86, 900},
                                          GameManager::NeutralTint(), "lane");
        lane.object().SetTag("Lane");
        lane.raycastTarget = false;
        lane.enabled = false;
    }

    // Top band: pause, score, gold, the bar gauge and the character.
    gm.pauseButton = button(canvas, "pauseButton", {-300, 655}, {84, 84}, "pause", "btn_pause");
    gm.scoreText = &MakeText(world, canvas, "scoreText", {0, 660}, {300, 80}, "0", 60, kWhite);
    MakeImage(world, canvas, "goldIcon", {180, 660}, {52, 52}, kGoldInk, "gold").raycastTarget =
        false;
    gm.goldText = &MakeText(world, canvas, "goldText", {265, 660}, {130, 60}, "0", 42, kGoldInk);
    MakeImage(world, canvas, "barFrame", {0, 585}, {420, 34}, {0.05f, 0.06f, 0.12f, 1}, "bar_frame")
        .raycastTarget = false;
    platform::Image& bar = MakeImage(world, canvas, "barParent", {0, 585}, {408, 24},
                                     {0.55f, 0.3f, 0.95f, 1}, "bar_fill");
    bar.raycastTarget = false;
    bar.object().localScale.x = 0;
    bar.object().AddComponent<manager::BarManager>();
    gm.barParent = &bar;
    gm.barText = &MakeText(world, canvas, "barText", {262, 585}, {90, 50}, "0", 34, kWhite);
    Object& character = world.CreateObject("badGuy", &canvas);
    character.localPosition = {-285, 575, 0};
    character.size = {110, 110};
    character.AddComponent<platform::SkeletonGraphic>("badguy").state().SetAnimation(0, "idle",
                                                                                     true);
    gm.badGuy = &character;

    gm.resetBar = button(canvas, "resetBar", {-240, 515}, {150, 62}, "setBarToZero",
                         "powerup_reset_bar", "20");
    gm.deleteBlackBalls = button(canvas, "deleteBlackBalls", {-80, 515}, {150, 62},
                                 "explodeBlackBalls", "powerup_black_balls", "60");
    gm.deleteMostColoredBalls = button(canvas, "deleteMostColoredBalls", {80, 515}, {150, 62},
                                       "destroyMostColorBalls", "powerup_most_color", "120");
    gm.deleteTwoRows = button(canvas, "deleteTwoRows", {240, 515}, {150, 62}, "explodeRows",
                              "powerup_two_rows", "150");
    for (auto* powerUp :
         {&gm.resetBar, &gm.deleteBlackBalls, &gm.deleteMostColoredBalls, &gm.deleteTwoRows}) {
        (*powerUp)->clickable = false;
    }

    // The touch area over the board and the shape above it; kept in front by its handler.
    platform::Image& panel = MakeImage(world, canvas, "Panel", {0, -95}, {720, 1140}, {0, 0, 0, 0});
    panel.object().SetTag("Panel");
    panel.enabled = false;
    auto& touch = panel.object().AddComponent<manager::EventScript>();
    Ref<manager::EventScript> touchRef = &touch;
    auto& trigger = panel.object().AddComponent<platform::EventTrigger>();
    trigger.onPointerDown = [touchRef] { touchRef->OnPointerDown(); };
    trigger.onPointerUp = [touchRef] { touchRef->OnPointerUp(); };
    trigger.onBeginDrag = [touchRef] { touchRef->OnDragBegin(); };
    trigger.onDrag = [touchRef] { touchRef->OnDrag(); };
    trigger.onEndDrag = [touchRef] { touchRef->OnDragEnd(); };

    // The pause menu: a dimmer over the whole screen holding the menu card.
    platform::Image& pauseMenu =
        MakeImage(world, canvas, "pauseMenu", {0, 0}, {720, 1440}, {0, 0, 0, 0.55f});
    pauseMenu.enabled = false;
    gm.pauseMenu = &pauseMenu.object();
    gm.pauseShade = &MakeImage(world, pauseMenu.object(), "pauseShade", {0, 40}, {560, 720},
                               {0.95f, 0.94f, 0.9f, 1}, "panel");
    gm.pauseShade->enabled = false;
    gm.pausedText = HiddenText(world, pauseMenu.object(), "pausedText", {0, 320}, 64);
    gm.continueButton =
        button(pauseMenu.object(), "continueButton", {0, 170}, {300, 110}, "pause", "btn_continue");
    gm.homeButton =
        button(pauseMenu.object(), "homeButton", {-130, 10}, {130, 130}, "home", "btn_home");
    gm.restartButton = button(pauseMenu.object(), "restartButton", {130, 10}, {130, 130}, "restart",
                              "btn_restart");
    gm.musicButton = button(pauseMenu.object(), "musicButton", {-130, -160}, {130, 130},
                            "background_music", "btn_music");
    gm.soundButton = button(pauseMenu.object(), "soundButton", {130, -160}, {130, 130},
                            "sound_effect", "btn_sound");
    gm.backgroundMute = &MakeImage(world, gm.musicButton->object(), "backgroundMute", {0, 0},
                                   {130, 130}, {0.85f, 0.1f, 0.1f, 0.8f}, "muted");
    gm.soundMute = &MakeImage(world, gm.soundButton->object(), "soundMute", {0, 0}, {130, 130},
                              {0.85f, 0.1f, 0.1f, 0.8f}, "muted");
    for (auto* sign : {&gm.backgroundMute, &gm.soundMute}) {
        (*sign)->enabled = false;
        (*sign)->raycastTarget = false;
    }

    // The game-over summary.
    platform::Image& summary =
        MakeImage(world, canvas, "gameOverScreen", {0, 0}, {720, 1440}, {0, 0, 0, 0.6f});
    summary.enabled = false;
    gm.gameOverScreen = &summary.object();
    Object& card = summary.object();
    gm.gameOverShade = &MakeImage(world, card, "gameOverShade", {0, 40}, {580, 760},
                                  {0.95f, 0.94f, 0.9f, 1}, "panel");
    gm.scoreTable =
        &MakeImage(world, card, "scoreTable", {0, 60}, {480, 330}, {0.86f, 0.84f, 0.78f, 1});
    for (auto* image : {&gm.gameOverShade, &gm.scoreTable}) {
        (*image)->enabled = false;
        (*image)->raycastTarget = false;
    }
    gm.gameOverText = HiddenText(world, card, "gameOverText", {0, 330}, 64);
    gm.scoreTextGameOver = HiddenText(world, card, "scoreTextGameOver", {-100, 170}, 40);
    gm.scoreNumberGameOver = HiddenText(world, card, "scoreNumberGameOver", {140, 170}, 44);
    gm.highScoreTextGameOver = HiddenText(world, card, "highScoreTextGameOver", {-100, 60}, 40);
    gm.highScoreNumberGameOver = HiddenText(world, card, "highScoreNumberGameOver", {140, 60}, 44);
    gm.goldEarnedTextGameOver = HiddenText(world, card, "goldEarnedTextGameOver", {-100, -50}, 40);
    gm.goldEarnedNumberGameOver = HiddenText(world, card, "goldEarnedNumberGameOver", {140, -50},
                                             44, {0.75f, 0.55f, 0.05f, 1});
    gm.homeButtonGameOver =
        button(card, "homeButtonGameOver", {-110, -230}, {140, 140}, "home", "btn_home");
    gm.restartButtonGameOver =
        button(card, "restartButtonGameOver", {110, -230}, {140, 140}, "restart", "btn_restart");

    // The loading overlay shown while the home screen loads.
    platform::Image& loading = MakeImage(world, canvas, "loadingScreenBackground", {0, 0},
                                         {720, 1440}, {0.08f, 0.1f, 0.18f, 1}, "background");
    loading.enabled = false;
    Object& spinner = world.CreateObject("loadingSpinner", &loading.object());
    spinner.size = {160, 160};
    auto& spin = spinner.AddComponent<platform::SkeletonGraphic>("loading");
    spin.state().SetAnimation(0, "loading", true);
    spin.enabled = false;
    gm.loadingScreenBackground = &loading.object();

    Object& music = world.CreateObject("backgroundMusic", &controller);
    auto& musicSource = music.AddComponent<platform::AudioSource>();
    musicSource.clip = "music";
    musicSource.loop = true;
    gm.backgroundMusic = &musicSource;
    Object& effect = world.CreateObject("soundEffect", &controller);
    auto& effectSource = effect.AddComponent<platform::AudioSource>();
    effectSource.clip = "explosion";
    gm.soundEffect = &effectSource;

    gm.ballTemplates = {
        BallTemplate("ball_red", {1, 0.3f, 0.3f, 1}),
        BallTemplate("ball_yellow", {1, 0.9f, 0.3f, 1}),
        BallTemplate("ball_purple", {0.75f, 0.4f, 1, 1}),
        BallTemplate("ball_blue", {0.35f, 0.6f, 1, 1}),
        BallTemplate("ball_green", {0.4f, 0.95f, 0.45f, 1}),
        BallTemplate("ball_black", {0.5f, 0.5f, 0.55f, 1}),
    };
}

}  // namespace screens
