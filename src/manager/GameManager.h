#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Game.h"
#include "game/SavedGame.h"
#include "game/TurnState.h"
#include "manager/BallArrays.h"
#include "manager/GameRecorder.h"
#include "manager/GridBox.h"
#include "manager/Scene.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ui {
class CountingNumber;
class ShortNote;
}  // namespace ui

namespace manager {

class AnimationManager;
class BallScript;
class BarManager;
class RankingCard;

using GridArea = std::array<std::array<GridBox, 8>, 10>;
using BallList = std::vector<platform::Ref<BallScript>>;

// The game screen's controller: it owns the game (a `game::Game` value), shows it on the board,
// plays each step's effects in frames, turns the player's input into moves, and keeps the
// saved game and the screen's button actions. The balls, the lanes and the gauge follow the
// game; the fields named after the game's facts mirror it after every step.
class GameManager : public Scene {
public:
    // The turn's states, under the names the game's design gives them.
    static constexpr game::TurnState NONE = game::TurnState::None;
    static constexpr game::TurnState TRAVERSING = game::TurnState::Traversing;
    static constexpr game::TurnState EXPLODING = game::TurnState::Exploding;
    static constexpr game::TurnState DROPPING = game::TurnState::Dropping;
    static constexpr game::TurnState MOVING = game::TurnState::Moving;
    static constexpr game::TurnState INTERACTING = game::TurnState::Interacting;
    static constexpr game::TurnState STARTING = game::TurnState::Starting;
    static constexpr game::TurnState CHECKING = game::TurnState::Checking;
    static constexpr game::TurnState GAMEOVERING = game::TurnState::GameOvering;
    static constexpr game::TurnState PAUSED = game::TurnState::Paused;

    GameManager();

    // The state the screen shows: the game's, or PAUSED while the pause menu holds a game that
    // waits for the player. The setter switches the touch area and the power-up buttons.
    game::TurnState State() const { return state; }
    void State(game::TurnState value);

    void Clicked(const std::string& action) override;
    void Update() override;
    // Infinity while only the player can move the game on: a shape waits, or the game is paused
    // or over.
    float QuietSeconds() const override;
    void OnApplicationPause(bool paused) override;
    // A game closed while it runs is kept, as when the player goes home.
    void OnApplicationQuit() override;
    // Leaving the game lets the screen dim again.
    void OnDestroy() override;

    // The game on the screen.
    const game::Game& Model() const { return game_; }
    // Puts `game` on the screen in place of the one there: its balls, its waiting shape and its
    // figures, the view made anew.
    void Show(const game::Game& game);

    // Board.
    void InitializeGameBoard();
    GridBox IndexToGridPos(int i, int j) const;
    GridArea& GetGridArea() { return gridArea; }
    void SetGridArea(const GridArea& newGridArea) { gridArea = newGridArea; }
    void SetGridState(const BallList& arr);
    int FindGround(const BallScript& checker) const;
    BallScript* GetBall(int gridx, int gridy) const;
    // The board as the rules see it: the game's.
    const game::Board& CurrentBoard() const { return game_.board(); }
    // The balls of the cells, in their order; cells without a ball give none.
    BallList BallsAt(const std::vector<game::Cell>& cells) const;
    // The lane-indicator tints.
    static platform::Color NeutralTint() { return platform::Color::FromBytes(49, 49, 49, 20); }
    static platform::Color ForbiddenTint() { return platform::Color::FromBytes(255, 0, 0, 40); }
    void RemoveBall() { --ballCount; }

    // Shapes, as the screen shows the game's.
    // The game's new waiting shape: `balls` with its ball list, shape balls and kind replaced,
    // the lanes placed and tinted.
    BallArrays ShapeGenerator(BallArrays balls);
    // One ball of `colour` (the game draws the colours) at `ballVector`.
    platform::Object& BallGenerator(platform::Vec2 ballVector, game::Colour colour);
    // The black ball the full bar dropped, set falling to the cell the game gave it.
    void GenerateUnbreakableBall(const game::BlackBallDropped& dropped);
    // Whether `shape` may not drop where its balls stand: a column under it lacks the free top
    // cells that its balls in that column need.
    bool ShapePlaceForbidden(const BallArrays& shape) const;
    // Tints the lanes that the shape's kind uses by that judgement, and returns it.
    bool ShowShapePlace(const BallArrays& shape);
    // Drops the waiting shape where its first ball stands, and lets its balls fall to the cells
    // the game gives them, the lanes hidden; nothing when the game does not take the drop.
    // Whether it fell.
    bool DropShape();

    // Matching and explosion, as the screen shows them.
    // The balls of the group that the turn would explode now, none when there is none.
    std::optional<BallList> TraverseList();
    // Appends the balls of `ball`'s group of `color` not yet marked, marking them.
    void FindAdjacentBalls(int color, BallScript* ball, BallList& explosionList);
    void ClearAllFlags();
    // The black balls of the bottom row.
    BallList DestroyBlackBalls();
    void PlayExplodeAnimation(const std::optional<BallList>& explosionList);
    void ExplodeBalls(const std::optional<BallList>& explosionList);
    // Takes the ball of the cell off the screen.
    void BallDestroyer(int gridx, int gridy);
    // Sends the balls to the cells the game gives them; the number set falling.
    int MoveBallsDown(const game::BallsFell& fell);

    // The balls each power-up takes, as the game selects them.
    BallList ExplodeTwoRows();
    BallList FindBlackBalls();
    BallList DestroyMaxColor();

    // The saved game.
    void SaveGame();
    // Keeps the game for a trip that leaves the screen, as "home" keeps it: nothing else on the
    // way out (the app sent to the background meanwhile) changes the kept game again.
    void KeepForTrip();
    void LoadGame();
    // The kept game's waiting shape, back where it was kept: `balls` as ShapeGenerator gives it,
    // the lanes with the tint they were kept with.
    BallArrays LoadCurrentShape(BallArrays balls);
    platform::Object& LoadBall(platform::Vec2 ballVector, int color);
    platform::Object& LoadCurrentBall(platform::Vec2 ballVector, int color);
    void DiscardSavedGame();
    // Writes entries of the saved-game record into the store.
    static void WriteRecord(platform::PreferenceStore& prefs, const game::StoredValues& entries);

    // State and turn: the shown state, the balls still falling, and the game's facts.
    game::TurnState state = NONE;
    int ballCount = 0;
    bool isCombo = false;
    int comboMultiplier = 1;
    std::optional<BallList> ballsToExplode = BallList{};
    bool animationPlaying = false;
    bool isBlackBallDead = false;
    bool gameOver = false;
    bool pauseEnabled = false;
    bool isGoldGiven = false;

    // The game's seed and its log of moves.
    GameRecorder recorder;

    // Bar gauge: the game's count, and how the gauge shows it.
    int barCount = -10;
    bool isBarFull = false;
    bool barLateUpdate = false;

    // The power-ups bought and not yet served.
    bool isTwoRowsDeleted = false;
    bool isBlackBallsDestroyed = false;
    bool isMaxColoredBallsDestroyed = false;
    // Part of the screen's set-up data; the turn does not read it.
    bool destroyTwoRowButton = false;

    // Progress.
    int score = 0;
    int gold = 0;
    int highScore = 0;
    int gamesPlayed = 0;
    float totalScore = 0;
    std::string goldKey = "Gold";
    std::string highScoreKey = "HighScore";

    // Board: the cells and the balls that stand for the game's, the balls at rest in the order
    // they came to rest, and the lanes under the waiting shape.
    GridArea gridArea;
    BallArrays balls;
    BallList gridBalls;
    std::vector<platform::Ref<platform::Object>> laneIndicators;

    // Widgets and media of the screen's set-up data.
    platform::Ref<platform::Text> scoreText, barText, goldText, pausedText, gameOverText,
        scoreTextGameOver, scoreNumberGameOver, highScoreTextGameOver, highScoreNumberGameOver,
        goldEarnedTextGameOver, goldEarnedNumberGameOver;
    platform::Ref<platform::Button> deleteBlackBalls, deleteTwoRows, deleteMostColoredBalls,
        resetBar, pauseButton, homeButton, restartButton, musicButton, soundButton, continueButton,
        homeButtonGameOver, restartButtonGameOver;
    platform::Ref<platform::Image> scoreTable, gameOverShade, pauseShade, barParent, backgroundMute,
        soundMute;
    platform::Ref<platform::Object> pauseMenu, gameOverScreen, loadingScreenBackground, badGuy;
    platform::Ref<platform::AudioSource> backgroundMusic, soundEffect;
    // One template per colour code: red, yellow, purple, blue, green, black.
    std::array<platform::Prefab, game::kColourCodes> ballTemplates;

    // Feedback, looks only: the points rising from an explosion and a chain's multiplier (made
    // from these templates, each with a text that rises and fades), the score counting up, the
    // note that says why a power-up is dimmed and the summary's new-best mark.
    platform::Prefab pointsTemplate, comboTemplate;
    platform::Ref<ui::CountingNumber> scoreCounter;
    platform::Ref<ui::ShortNote> powerUpNote;
    platform::Ref<platform::Text> newBestText;
    // Shown while a daily game is played.
    platform::Ref<platform::Text> dailyBadge;
    // A daily game's summary hands its result on; the note says how that went.
    platform::Ref<platform::Button> shareButton;
    platform::Ref<ui::ShortNote> shareNote;
    // And offers it to the day's ranking.
    platform::Ref<RankingCard> rankingCard;
    // The text a finished daily game is shared with, in the player's language.
    std::string DailyResultText() const;
    // The highest chain multiplier of the game on this screen, for the shared result (a game
    // taken up again counts from there).
    int bestCombo = 1;
    // The figure beside the bar: its count against its full mark ("12/30"), never above it.
    static std::string BarLabel(int count);
    // A tap on a power-up that is not clickable: says why when the gold or the bar is the reason.
    void PowerUpRefused(const std::string& action);
    // Whether the game pays from a purse of its own, not from the player's gold: the daily
    // game, so that every player's starts the same (watched again, a game has its log's).
    bool OwnPurse() const;

protected:
    void AwakeProcess() override;
    void StartProcess() override;

private:
    platform::PreferenceStore& Prefs() const { return store_ ? *store_ : world().prefs(); }
    // The int stored under `key` (0 when absent), within the stored counts' range (with a
    // warning when it was not).
    int StoredCount(const std::string& key) const;
    // The gold the game's log starts with.
    int StartingGold() const;
    // What is left of the daily game's purse.
    int DailyPurse() const;
    // The purse the game on the screen starts with: the daily game's own, or the player's gold.
    int Purse() const;
    BarManager* Gauge();
    BallList Snapshot() const;

    // Takes the game's next value and plays its effects; `turned` for a state step.
    void Take(game::Step step, bool turned);
    // The fields that mirror the game, refreshed from it.
    void Mirror();
    // Whether the view has played what the game's next state step waits for.
    bool ViewSettled();
    // The effects, as the screen plays them.
    void ShowShape(const game::Shape& shape, bool restored);
    void ShowExplosion(const game::Exploded& exploded);
    void HideLanes();

    // The frame's parts.
    void UpdateLabels();
    // The pause menu's and the summary's texts in the player's language.
    void ShowTexts() override;
    void UpdateBar();
    // Tints the character while the explosion plays; whether it has played out.
    bool ExplosionPlayed();
    void GameOvering();
    // The end's bookkeeping, once a game: the gold, the record, the counts, the kept game
    // discarded. The summary runs it; so does the application ending before the summary's frame.
    void CountFinishedGame();

    // Screen actions.
    void TogglePause();
    void ToggleMusic();
    void ToggleSound();
    void GoHome();
    void Restart();
    void BuyPowerUp(Move::Kind powerUp);
    void ResetBar();
    // Gold buys something only while the player could drop the waiting shape.
    bool CanBuy() const;
    void SetPowerUpsClickable(bool clickable);
    // The power-ups that the gold affords are clickable while the player plays; none otherwise.
    void ShowAffordablePowerUps();
    // Whether the power-up would be sold now were the balls at rest: the gold covers its price,
    // and a bar reset has a bar to empty.
    bool PowerUpOffered(const platform::Button& button) const;
    // Dims only what is not offered (everything in a game watched again); a power-up waiting for
    // the balls to settle keeps its look.
    void ShowPowerUpLook();
    // The feedback of an explosion worth `points`, and of the game's end.
    void ShowPoints(int points);
    void ShowGameOverFeedback(bool newBest);
    // A buzz of `milliseconds` unless the player switched vibration off or only watches.
    void Buzz(int milliseconds);
    void ShareDailyResult();
    // Stores the purse less the price, or nothing when the gold does not cover it; the game
    // takes the price from its own purse.
    bool PayGold(int cost);

    // The store of a game played again, kept while the screen lives; none for the player's game.
    std::shared_ptr<platform::PreferenceStore> store_ = GameRecorder::ReplayStore();
    // The daily game that just ended on the player's own store, for the ranking.
    std::optional<GameRecord> finishedDaily_;
    // The touch area, the canvas and the bar's gauge, found when first needed.
    platform::Ref<platform::Object> panel_;
    platform::Ref<platform::Object> canvas_;
    platform::Ref<BarManager> gauge_;
    // The game on the screen, and whether the last step left it as it was.
    game::Game game_;
    bool settledGame_ = false;
    // The ball that explodes last and its explosion, which the turn waits for.
    platform::Ref<BallScript> lastExploding_;
    platform::Ref<AnimationManager> lastExplosion_;
    // Every ball made on this screen that may still exist, in the order it was made.
    BallList madeBalls_;
    // Set once the screen is being left through home or restart, which decide the saved game.
    bool leavingScreen_ = false;
    // Set while this screen's game is kept for a trip to the background.
    bool keptForBackground_ = false;
    // Set once the finished game has been counted.
    bool gameCounted_ = false;
};

// The image of a widget's object, if it has one.
platform::Image* ImageOf(const platform::Component& widget);
platform::Image* ImageOf(const platform::Object& object);

}  // namespace manager
