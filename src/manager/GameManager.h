#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

namespace manager {

class BallScript;
class BarManager;

using GridArea = std::array<std::array<GridBox, 8>, 10>;
using BallList = std::vector<platform::Ref<BallScript>>;

// The game screen's controller: the board, the turn's state machine, shapes, matching, power-ups,
// the saved game and the screen's button actions.
class GameManager : public Scene {
public:
    static constexpr int NONE = 0;
    static constexpr int TRAVERSING = 1;
    static constexpr int EXPLODING = 2;
    static constexpr int DROPPING = 3;
    static constexpr int MOVING = 4;
    static constexpr int INTERACTING = 5;
    static constexpr int STARTING = 6;
    static constexpr int CHECKING = 7;
    static constexpr int GAMEOVERING = 8;
    static constexpr int PAUSED = 9;

    GameManager();

    // The state, behind a setter that switches the touch area and the power-up buttons.
    int State() const { return state; }
    void State(int value);

    void Clicked(const std::string& action) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // A game closed while it runs is kept, as when the player goes home.
    void OnApplicationQuit() override;
    // Leaving the game lets the screen dim again.
    void OnDestroy() override;

    // Board.
    void InitializeGameBoard();
    GridBox IndexToGridPos(int i, int j) const;
    GridArea& GetGridArea() { return gridArea; }
    void SetGridArea(const GridArea& newGridArea) { gridArea = newGridArea; }
    void SetGridState(const BallList& arr);
    int FindGround(const BallScript& checker) const;
    BallScript* GetBall(int gridx, int gridy) const;
    // The lane-indicator tints.
    static platform::Color NeutralTint() { return platform::Color::FromBytes(49, 49, 49, 20); }
    static platform::Color ForbiddenTint() { return platform::Color::FromBytes(255, 0, 0, 40); }
    void RemoveBall() { --ballCount; }

    // Shapes.
    BallArrays ShapeGenerator(BallArrays balls);
    platform::Object& BallGenerator(platform::Vec2 ballVector);
    void GenerateUnbreakableBall();
    // Whether `shape` may not drop where its balls stand: a column under it lacks the free top
    // cells that its balls in that column need.
    bool ShapePlaceForbidden(const BallArrays& shape) const;
    // Tints the lanes that the shape's kind uses by that judgement, and returns it.
    bool ShowShapePlace(const BallArrays& shape);

    // Matching, explosion and gravity.
    std::optional<BallList> TraverseList();
    void FindAdjacentBalls(int color, BallScript* ball, BallList& explosionList);
    void ClearAllFlags();
    BallList DestroyBlackBalls();
    void PlayExplodeAnimation(const std::optional<BallList>& explosionList);
    void ExplodeBalls(const std::optional<BallList>& explosionList);
    void BallDestroyer(int gridx, int gridy);
    int MoveBallsDown();

    // Power-up selections.
    BallList ExplodeTwoRows();
    BallList FindBlackBalls();
    BallList DestroyMaxColor();

    // The saved game.
    void SaveGame();
    void LoadGame();
    BallArrays LoadCurrentShape(BallArrays balls);
    platform::Object& LoadBall(platform::Vec2 ballVector, int color);
    platform::Object& LoadCurrentBall(platform::Vec2 ballVector, int color);
    void DiscardSavedGame();

    // State and turn.
    int state = NONE;
    int ballCount = 0;
    bool isCombo = false;
    int comboMultiplier = 1;
    std::optional<BallList> ballsToExplode = BallList{};
    bool animationPlaying = false;
    bool isBlackBallDead = false;
    bool gameOver = false;
    bool pauseEnabled = false;
    bool isGoldGiven = false;

    // The game's own draws and its log of moves.
    GameRecorder recorder;

    // Bar gauge.
    int barCount = -10;
    bool isBarFull = false;
    bool barLateUpdate = false;

    // Requests served by the state machine.
    bool isTwoRowsDeleted = false;
    bool isBlackBallsDestroyed = false;
    bool isMaxColoredBallsDestroyed = false;
    bool destroyTwoRowButton = false;

    // Progress.
    int score = 0;
    int gold = 0;
    int highScore = 0;
    int gamesPlayed = 0;
    float totalScore = 0;
    std::string goldKey = "Gold";
    std::string highScoreKey = "HighScore";

    // Board.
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
    std::array<platform::Prefab, 6> ballTemplates;

protected:
    void AwakeProcess() override;
    void StartProcess() override;

private:
    platform::PreferenceStore& Prefs() const { return store_ ? *store_ : world().prefs(); }
    // The int stored under `key` (0 when absent), brought within MAX_STORED_COUNT of zero with a
    // warning: a damaged or hand-edited store must not make the game's sums overflow.
    int StoredCount(const std::string& key) const;
    // The gold the game's log starts with.
    int StartingGold() const;
    BarManager* Gauge() const;
    BallList Snapshot() const;
    platform::Object& MakeBall(platform::Vec2 position, int color);

    // The steps of the state machine.
    void UpdateLabels();
    void UpdateBar();
    void Traversing();
    void Exploding();
    void Dropping();
    void Moving();
    void Interacting();
    void Starting();
    void GameOvering();
    bool ServePowerUp(bool& request, BallList (GameManager::*select)());
    // The bar count once `exploding` balls explode in this chain; `holdsDisplay` tells whether
    // the gauge keeps showing the old count until the turn ends.
    int BarAfterExplosion(int exploding, bool& holdsDisplay) const;
    int ExplosionPoints(int exploding) const;

    // Screen actions.
    void TogglePause();
    void ToggleMusic();
    void ToggleSound();
    void GoHome();
    void Restart();
    void BuyPowerUp(bool& request, int cost, Move::Kind powerUp);
    void ResetBar();
    // Gold buys something only while the player could drop the waiting shape.
    bool CanBuy() const;
    void SetPowerUpsClickable(bool clickable);
    // The power-ups that the gold affords are clickable while the player plays; none otherwise.
    void ShowAffordablePowerUps();
    // Takes the price, or nothing when the gold does not cover it.
    bool PayGold(int cost);

    // The store of a game played again, kept while the screen lives; none for the player's game.
    std::shared_ptr<platform::PreferenceStore> store_ = GameRecorder::ReplayStore();
    // Set once the screen is being left through home or restart, which decide the saved game.
    bool leavingScreen_ = false;
    // Set while this screen's game is kept for a trip to the background.
    bool keptForBackground_ = false;
    // Set from the restore of a kept game until its waiting shape is taken from the store: a
    // game kept again meanwhile keeps that shape's record as it is.
    bool keptShapeWaits_ = false;
};

// The image of a widget's object, if it has one.
platform::Image* ImageOf(const platform::Component& widget);
platform::Image* ImageOf(const platform::Object& object);

}  // namespace manager
