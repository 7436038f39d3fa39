// The game screen: the board, the waiting shape's lanes, the touch area, the score and bar,
// the power-ups, the pause menu, the game-over summary and the six ball templates.
#include <functional>
#include <string>

#include "conf/ButtonConfig.h"
#include "game/Colour.h"
#include "manager/AnimationManager.h"
#include "manager/BallScript.h"
#include "manager/BarManager.h"
#include "manager/EventScript.h"
#include "manager/GameManager.h"
#include "manager/RankingCard.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"
#include "ui/CountingNumber.h"
#include "ui/RisingText.h"
#include "ui/ShortNote.h"

namespace screens {

using manager::GameManager;
using platform::Color;
using platform::Object;
using platform::Ref;
using platform::Vec2;

namespace {

using palette::kWhite;

// One template per colour code: the ball's picture, and its explosion tinted a lighter shade of
// its paint.
platform::Prefab BallTemplate(const game::ColourLook& look) {
    constexpr float kBurstLightening = 0.3f;
    auto channel = [&](int shift) {
        const float paint = static_cast<float>((look.rgb >> shift) & 0xFF) / 255;
        return paint + (1 - paint) * kBurstLightening;
    };
    // See-through, so that the ball's symbol shows under the burst as the ball fades.
    const Color burst{channel(16), channel(8), channel(0), 0.6f};
    const std::string sprite = std::string("ball_") + look.name;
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

// A text that rises from where it is made and fades: an explosion's points, a chain's multiplier.
// Its size is its own, so that it never resizes the screen's texts of a role.
platform::Prefab RisingTemplate(const char* name, float size, Color ink) {
    return [name, size, ink](Object& object) {
        object.SetName(name);
        object.size = {420, size * 1.4f};
        auto& text = object.AddComponent<platform::Text>();
        text.fontSize = size;
        text.color = ink;
        text.bold = true;
        object.AddComponent<ui::RisingText>();
    };
}

// A text that starts hidden, for the pause menu and the summary.
Ref<platform::Text> HiddenText(platform::World& world, Object& parent, const char* name, Vec2 at,
                               Vec2 box, platform::TextRole role, Color color,
                               platform::TextAlign align = platform::TextAlign::Centre) {
    platform::Text& text = MakeText(world, parent, name, at, box, "", role, color);
    text.align = align;
    text.bold = true;
    text.enabled = false;
    return &text;
}

// Under the summary's card: the daily game offered to the day's ranking, the line that says what
// the board answered and, over the card, the name asked the first time. All hidden until the
// card offers it.
void BuildRankingCard(platform::World& world, Object& card, GameManager& gm) {
    auto& ranking = card.AddComponent<manager::RankingCard>();
    gm.rankingCard = &ranking;
    Ref<manager::RankingCard> rankingRef = &ranking;
    auto onClick = [rankingRef](const std::string& action) {
        manager::RankingCard* target = rankingRef.get();
        if (!target) {
            return;
        }
        if (action == conf::ButtonConfig::RANKING_SUBMIT) {
            target->SubmitClicked();
        } else if (action == conf::ButtonConfig::RANKING_OK) {
            target->ConfirmName();
        } else {
            target->CancelName();
        }
    };
    platform::Button& submit =
        MakeButton(world, card, "rankingSubmit", {0, -460}, {520, 120},
                   conf::ButtonConfig::RANKING_SUBMIT, onClick, "btn_ranking_wide");
    MakeKeyedText(world, submit.object(), "rankingSubmitLabel", {45, 2}, {400, 80}, "rankingSubmit",
                  platform::TextRole::Body, palette::kText)
        .bold = true;
    submit.object().SetActive(false);
    ranking.submitButton = &submit.object();
    platform::Text& status = MakeText(world, card, "rankingStatus", {0, -565}, {660, 70}, "",
                                      platform::TextRole::Caption, kWhite);
    status.bold = true;
    status.enabled = false;
    ranking.status = &status;

    platform::Image& panel =
        MakeImage(world, card, "rankingNamePanel", {0, 20}, {600, 600}, kWhite, "panel_square");
    ranking.namePanel = &panel.object();
    ranking.nameHint = &MakeText(world, panel.object(), "rankingNameHint", {0, 170}, {520, 110}, "",
                                 platform::TextRole::Heading, palette::kText);
    MakeImage(world, panel.object(), "rankingNameBox", {0, 40}, {540, 76}, kWhite, "record_row")
        .raycastTarget = false;
    platform::Text& field = MakeText(world, panel.object(), "rankingNameField", {0, 40}, {500, 66},
                                     "", platform::TextRole::Heading, palette::kText);
    field.bold = true;
    ranking.nameField = &field;
    MakeButton(world, panel.object(), "rankingNameCancel", {-110, -150}, {130, 130},
               conf::ButtonConfig::RANKING_CANCEL, onClick, "btn_close");
    MakeButton(world, panel.object(), "rankingNameOk", {110, -150}, {130, 130},
               conf::ButtonConfig::RANKING_OK, onClick, "btn_continue");
    panel.object().SetActive(false);
}

// What each band of the screen is built with: the world, the screen's controller, the canvas
// the widgets stand on, and one click handler for all the buttons, which hands their actions to
// the controller.
struct GameScreen {
    platform::World& world;
    GameManager& gm;
    Object& canvas;
    std::function<void(const std::string&)> click;

    Ref<platform::Button> AddButton(Object& parent, const char* name, Vec2 at, Vec2 size,
                                    const char* action, const char* sprite) const {
        return &MakeButton(world, parent, name, at, size, action, click, sprite);
    }
};

// The backdrop, the board and the two lanes that show where the waiting shape falls.
void BuildBoard(const GameScreen& screen) {
    platform::World& world = screen.world;
    MakeImage(world, screen.canvas, "background", {0, 0}, {720, 1440}, kWhite, kBackdrop);
    MakeImage(world, screen.canvas, "board", {0, -213}, {724, 905}, kWhite, "board").raycastTarget =
        false;
    for (const char* name : {"laneIndicator0", "laneIndicator1"}) {
        platform::Image& lane = MakeImage(world, screen.canvas, name, {-46, -213}, {90, 900},
                                          GameManager::NeutralTint(), "lane");
        lane.object().SetTag("Lane");
        lane.raycastTarget = false;
        lane.enabled = false;
    }
}

// The top row: pause, score and gold, and between the pause button and the score the badge of a
// daily game.
void BuildTopBar(const GameScreen& screen) {
    platform::World& world = screen.world;
    GameManager& gm = screen.gm;
    gm.pauseButton =
        screen.AddButton(screen.canvas, "pauseButton", {-300, 672}, {88, 88}, "pause", "btn_pause");
    platform::Text& score = MakeText(world, screen.canvas, "scoreText", {0, 674}, {300, 88}, "0",
                                     platform::TextRole::Title, kWhite);
    score.bold = true;
    gm.scoreText = &score;
    gm.scoreCounter = &score.object().AddComponent<ui::CountingNumber>();
    MakeImage(world, screen.canvas, "goldIcon", {183, 672}, {52, 52}, kWhite, "gold")
        .raycastTarget = false;
    platform::Text& gold = MakeText(world, screen.canvas, "goldText", {285, 672}, {146, 60}, "0",
                                    platform::TextRole::Figure, palette::kGold);
    gold.align = platform::TextAlign::Left;
    gold.bold = true;
    gm.goldText = &gold;
    platform::Text& daily =
        MakeKeyedText(world, screen.canvas, "dailyBadge", {-195, 672}, {124, 44}, "daily",
                      platform::TextRole::Caption, palette::kGold);
    daily.bold = true;
    daily.enabled = false;
    gm.dailyBadge = &daily;
}

// The second row: the character beside the bar gauge and the gauge's count.
void BuildCharacterAndBar(const GameScreen& screen) {
    platform::World& world = screen.world;
    GameManager& gm = screen.gm;
    Object& character = world.CreateObject("badGuy", &screen.canvas);
    character.localPosition = {-290, 580, 0};
    character.localScale = {0.8f, 0.8f, 1};
    character.size = {180, 180};
    platform::AnimationState& idle =
        character.AddComponent<platform::SkeletonGraphic>("badguy").state();
    idle.SetAnimation(0, "idle", true);
    // The character only breathes, by a pixel or two: in 8 poses a second it looks as alive as
    // in 60, and a screen waiting for the player is drawn again a fraction as often. At that rate
    // a pose falls where its eyes are all but shut (1.375 s into the breath), so it still blinks.
    idle.posesPerSecond = 8;
    // A player who has not touched the screen for a while has looked away: the character ends
    // its breath and holds still, and the screen is not drawn again until the next touch.
    idle.holdAfterSeconds = 5;
    gm.badGuy = &character;
    // The gauge fills from its left end: barParent stands there, and its horizontal scale
    // stretches the fill, its child, to the right.
    constexpr float kBarLeft = -204;
    constexpr float kBarLength = 430;
    MakeImage(world, screen.canvas, "barFrame", {kBarLeft + kBarLength / 2, 606}, {448, 40}, kWhite,
              "bar_frame")
        .raycastTarget = false;
    platform::Image& bar =
        MakeImage(world, screen.canvas, "barParent", {kBarLeft, 606}, {0, 26}, {1, 1, 1, 0});
    bar.raycastTarget = false;
    bar.object().localScale.x = 0;
    bar.object().AddComponent<manager::BarManager>();
    MakeImage(world, bar.object(), "barFill", {kBarLength / 2, 0}, {kBarLength, 26.1f}, kWhite,
              "bar_fill")
        .raycastTarget = false;
    gm.barParent = &bar;
    // The bar's count against its full mark: at the mark a black ball drops.
    platform::Text& barCount =
        MakeText(world, screen.canvas, "barText", {292, 608}, {108, 56}, GameManager::BarLabel(0),
                 platform::TextRole::Caption, kWhite);
    barCount.bold = true;
    gm.barText = &barCount;
}

// The third row: the four power-ups, whose art shows their prices, and the note that says why a
// dimmed one is not sold.
void BuildPowerUps(const GameScreen& screen) {
    GameManager& gm = screen.gm;
    // The power-up art is 200 x 240.
    const Vec2 size{88, 105.6f};
    gm.resetBar = screen.AddButton(screen.canvas, "resetBar", {-165, 532}, size, "setBarToZero",
                                   "powerup_reset_bar");
    gm.deleteBlackBalls = screen.AddButton(screen.canvas, "deleteBlackBalls", {-55, 532}, size,
                                           "explodeBlackBalls", "powerup_black_balls");
    gm.deleteMostColoredBalls =
        screen.AddButton(screen.canvas, "deleteMostColoredBalls", {55, 532}, size,
                         "destroyMostColorBalls", "powerup_most_color");
    gm.deleteTwoRows = screen.AddButton(screen.canvas, "deleteTwoRows", {165, 532}, size,
                                        "explodeRows", "powerup_two_rows");
    Ref<GameManager> gmRef = &gm;
    auto refused = [gmRef](const std::string& action) {
        if (gmRef) {
            gmRef->PowerUpRefused(action);
        }
    };
    for (auto* powerUp :
         {&gm.resetBar, &gm.deleteBlackBalls, &gm.deleteMostColoredBalls, &gm.deleteTwoRows}) {
        (*powerUp)->clickable = false;
        (*powerUp)->onRefusedClick = refused;
    }
    // A dark band over the top of the board, in front of the balls while it shows.
    gm.powerUpNote = &MakeNote(screen.world, screen.canvas, "powerUpNote", {0, 190}, {620, 70});
}

// The touch area over the board and the shape above it: made after every image under it that
// takes touches and before the menus that cover it. The balls and texts made later take none, so
// it stays where it is.
void BuildTouchArea(const GameScreen& screen) {
    platform::Image& panel =
        MakeImage(screen.world, screen.canvas, "Panel", {0, -95}, {720, 1140}, {0, 0, 0, 0});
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
}

// A dimmer over the whole screen, hidden until the card it holds is shown.
Object& HiddenDimmer(const GameScreen& screen, const char* name) {
    platform::Image& dimmer =
        MakeImage(screen.world, screen.canvas, name, {0, 0}, {720, 1440}, palette::kDimmer);
    dimmer.enabled = false;
    return dimmer.object();
}

// The pause menu: a dimmer over the whole screen holding the menu card (the panel art is
// 600 x 800).
void BuildPauseMenu(const GameScreen& screen) {
    platform::World& world = screen.world;
    GameManager& gm = screen.gm;
    Object& menu = HiddenDimmer(screen, "pauseMenu");
    gm.pauseMenu = &menu;
    gm.pauseShade = &MakeImage(world, menu, "pauseShade", {0, 20}, {540, 720}, kWhite, "panel");
    gm.pauseShade->enabled = false;
    gm.pausedText = HiddenText(world, menu, "pausedText", {0, 290}, {500, 100},
                               platform::TextRole::Title, palette::kTitle);
    gm.continueButton =
        screen.AddButton(menu, "continueButton", {0, 120}, {190, 190}, "pause", "btn_continue");
    gm.homeButton =
        screen.AddButton(menu, "homeButton", {-120, -70}, {140, 140}, "home", "btn_home");
    gm.restartButton =
        screen.AddButton(menu, "restartButton", {120, -70}, {140, 140}, "restart", "btn_restart");
    gm.musicButton = screen.AddButton(menu, "musicButton", {-120, -230}, {140, 140},
                                      "background_music", "btn_music");
    gm.soundButton =
        screen.AddButton(menu, "soundButton", {120, -230}, {140, 140}, "sound_effect", "btn_sound");
    gm.backgroundMute = &MakeImage(world, gm.musicButton->object(), "backgroundMute", {0, 0},
                                   {140, 140}, kWhite, "muted");
    gm.soundMute = &MakeImage(world, gm.soundButton->object(), "soundMute", {0, 0}, {140, 140},
                              kWhite, "muted");
    for (auto* sign : {&gm.backgroundMute, &gm.soundMute}) {
        (*sign)->enabled = false;
        (*sign)->raycastTarget = false;
    }
}

// The summary's table of figures: the score, the best score and the gold earned, each label
// starting at the table's left edge and each figure ending at its right one.
void BuildScoreTable(const GameScreen& screen, Object& card) {
    constexpr float kLabelLeft = -260;
    constexpr float kLabelWidth = 330;
    constexpr float kFigureRight = 260;
    constexpr float kFigureWidth = 190;
    struct Row {
        const char* heading;
        Ref<platform::Text> GameManager::*headingField;
        const char* number;
        Ref<platform::Text> GameManager::*numberField;
        float y;
        Color ink;
    };
    for (const Row& row :
         {Row{"scoreTextGameOver", &GameManager::scoreTextGameOver, "scoreNumberGameOver",
              &GameManager::scoreNumberGameOver, 155, kWhite},
          Row{"highScoreTextGameOver", &GameManager::highScoreTextGameOver,
              "highScoreNumberGameOver", &GameManager::highScoreNumberGameOver, 50, kWhite},
          Row{"goldEarnedTextGameOver", &GameManager::goldEarnedTextGameOver,
              "goldEarnedNumberGameOver", &GameManager::goldEarnedNumberGameOver, -55,
              palette::kGold}}) {
        screen.gm.*row.headingField =
            HiddenText(screen.world, card, row.heading, {kLabelLeft + kLabelWidth / 2, row.y},
                       {kLabelWidth, 64}, platform::TextRole::Body, palette::kSoftText,
                       platform::TextAlign::Left);
        screen.gm.*row.numberField = HiddenText(
            screen.world, card, row.number, {kFigureRight - kFigureWidth / 2, row.y},
            {kFigureWidth, 64}, platform::TextRole::Figure, row.ink, platform::TextAlign::Right);
    }
}

// A daily game's summary: a share button between home and restart, a note under them, and the
// offer to the day's ranking.
void BuildDailySummary(const GameScreen& screen, Object& card) {
    GameManager& gm = screen.gm;
    gm.shareButton =
        screen.AddButton(card, "shareButton", {0, -240}, {130, 130}, "share", "btn_share");
    gm.shareButton->clickable = false;
    gm.shareButton->object().GetComponent<platform::Image>()->enabled = false;
    platform::Text& shared = *HiddenText(screen.world, card, "shareNote", {0, -346}, {560, 44},
                                         platform::TextRole::Caption, kWhite);
    gm.shareNote = &shared.object().AddComponent<ui::ShortNote>();
    BuildRankingCard(screen.world, card, gm);
}

// The game-over summary: a card with the title, the table of figures and two buttons.
void BuildGameOverCard(const GameScreen& screen) {
    platform::World& world = screen.world;
    GameManager& gm = screen.gm;
    Object& card = HiddenDimmer(screen, "gameOverScreen");
    gm.gameOverScreen = &card;
    gm.gameOverShade =
        &MakeImage(world, card, "gameOverShade", {0, 20}, {600, 800}, kWhite, "panel");
    gm.scoreTable =
        &MakeImage(world, card, "scoreTable", {0, 50}, {560, 381}, kWhite, "score_table");
    for (auto* image : {&gm.gameOverShade, &gm.scoreTable}) {
        (*image)->enabled = false;
        (*image)->raycastTarget = false;
    }
    gm.gameOverText = HiddenText(world, card, "gameOverText", {0, 336}, {540, 96},
                                 platform::TextRole::Title, palette::kTitle);
    BuildScoreTable(screen, card);
    gm.newBestText = HiddenText(world, card, "newBestText", {0, 262}, {400, 50},
                                platform::TextRole::Heading, palette::kGold);
    gm.homeButtonGameOver =
        screen.AddButton(card, "homeButtonGameOver", {-110, -240}, {150, 150}, "home", "btn_home");
    gm.restartButtonGameOver = screen.AddButton(card, "restartButtonGameOver", {110, -240},
                                                {150, 150}, "restart", "btn_restart");
    BuildDailySummary(screen, card);
}

// The loading overlay shown while the home screen loads.
void BuildLoadingOverlay(const GameScreen& screen) {
    platform::Image& loading = MakeImage(screen.world, screen.canvas, "loadingScreenBackground",
                                         {0, 0}, {720, 1440}, kWhite, kBackdrop);
    loading.enabled = false;
    Object& spinner = screen.world.CreateObject("loadingSpinner", &loading.object());
    spinner.size = {160, 160};
    auto& spin = spinner.AddComponent<platform::SkeletonGraphic>("loading");
    spin.state().SetAnimation(0, "loading", true);
    spin.enabled = false;
    screen.gm.loadingScreenBackground = &loading.object();
}

// The music and the explosion's sound, on the controller.
void BuildSounds(platform::World& world, Object& controller, GameManager& gm) {
    Object& music = world.CreateObject("backgroundMusic", &controller);
    auto& musicSource = music.AddComponent<platform::AudioSource>();
    musicSource.clip = "music";
    musicSource.loop = true;
    gm.backgroundMusic = &musicSource;
    Object& effect = world.CreateObject("soundEffect", &controller);
    auto& effectSource = effect.AddComponent<platform::AudioSource>();
    effectSource.clip = "explosion";
    gm.soundEffect = &effectSource;
}

// What the controller makes while the game plays: the balls and the texts that rise.
void SetTemplates(GameManager& gm) {
    for (int code = 0; code < game::kColourCodes; ++code) {
        gm.ballTemplates[code] = BallTemplate(game::kColourLooks[code]);
    }
    // Dark ink for the points, which rise over the light board; a warm one for the chain.
    gm.pointsTemplate = RisingTemplate("risingPoints", 46, {0.3f, 0.1f, 0.5f, 1});
    gm.comboTemplate = RisingTemplate("risingCombo", 64, {1, 0.36f, 0.12f, 1});
}

}  // namespace

// Built from the back to the front: each band stands over the ones built before it.
void BuildGame(platform::World& world) {
    Object& controller = world.CreateObject("GameManager");
    auto& gm = controller.AddComponent<GameManager>();
    Ref<GameManager> gmRef = &gm;
    auto click = [gmRef](const std::string& action) {
        if (gmRef) {
            gmRef->Clicked(action);
        }
    };
    const GameScreen screen{world, gm, MakeCanvas(world), click};
    BuildBoard(screen);
    BuildTopBar(screen);
    BuildCharacterAndBar(screen);
    BuildPowerUps(screen);
    BuildTouchArea(screen);
    BuildPauseMenu(screen);
    BuildGameOverCard(screen);
    BuildLoadingOverlay(screen);
    BuildSounds(world, controller, gm);
    SetTemplates(gm);
}

}  // namespace screens
