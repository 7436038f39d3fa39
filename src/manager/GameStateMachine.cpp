// The game screen's per-frame step: labels, the bar, and one step of the turn's state machine.
#include <algorithm>
#include <limits>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/Scoring.h"
#include "manager/AnimationManager.h"
#include "manager/BallScript.h"
#include "manager/BarManager.h"
#include "manager/GameManager.h"
#include "manager/GameRecords.h"
#include "manager/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/SkeletonGraphic.h"

namespace manager {

using conf::Config;
using conf::PrefKeys;

void GameManager::Update() {
    // The screen is on its way out and its game kept or discarded: a step now would change the
    // kept game behind the trip (take its shape from the store, for one).
    if (leavingScreen_) {
        return;
    }
    UpdateLabels();
    UpdateBar();
    if (barCount > Config::BAR_TOTAL_SIZE - 1) {
        isBarFull = true;
        if (BarManager* gauge = Gauge()) {
            gauge->Set(1);
        }
        GenerateUnbreakableBall();
        barCount -= Config::BAR_TOTAL_SIZE;
    }
    switch (state) {
        case TRAVERSING:
            Traversing();
            break;
        case EXPLODING:
            Exploding();
            break;
        case DROPPING:
            Dropping();
            break;
        case MOVING:
            Moving();
            break;
        case INTERACTING:
            Interacting();
            break;
        case STARTING:
            Starting();
            break;
        case GAMEOVERING:
            GameOvering();
            break;
        case PAUSED:
            if (!pauseEnabled) {
                State(INTERACTING);
            }
            break;
        default:
            break;
    }
    recorder.Observe(state, animationPlaying);
}

float GameManager::QuietSeconds() const {
    const bool shapeWaits = state == INTERACTING && balls.currentShapeBalls && !pauseEnabled &&
                            !isTwoRowsDeleted && !isBlackBallsDestroyed &&
                            !isMaxColoredBallsDestroyed;
    const bool waits =
        shapeWaits || (state == PAUSED && pauseEnabled) || (state == GAMEOVERING && isGoldGiven);
    return waits && barCount <= Config::BAR_TOTAL_SIZE - 1 ? std::numeric_limits<float>::infinity()
                                                           : 0;
}

void GameManager::UpdateLabels() {
    goldText->SetText(std::to_string(gold));
}

void GameManager::ShowTexts() {
    LanguageManager& texts = LanguageManager::Of(world());
    pausedText->SetText(texts.Text("paused"));
    gameOverText->SetText(texts.Text("gameOver"));
    scoreTextGameOver->SetText(texts.Text("score"));
    // A daily game's summary sets its score beside the day's best, not the all-time best.
    highScoreTextGameOver->SetText(texts.Text(recorder.daily() ? "todaysBest" : "highScore"));
    goldEarnedTextGameOver->SetText(texts.Text("goldEarned"));
}

void GameManager::UpdateBar() {
    BarManager* gauge = Gauge();
    if (barCount < 0) {
        if (!barLateUpdate) {
            barText->SetText(BarLabel(0));
            if (gauge) {
                gauge->Set(0);
            }
        }
    } else if (!isBarFull && !barLateUpdate) {
        barText->SetText(BarLabel(barCount));
        if (gauge) {
            gauge->Set(std::min(1.0f, static_cast<float>(barCount) / Config::BAR_TOTAL_SIZE));
        }
    }
}

void GameManager::Traversing() {
    comboMultiplier = isCombo ? comboMultiplier + 1 : 1;
    DestroyBlackBalls();
    ballsToExplode = TraverseList();
    ClearAllFlags();
    if (ballsToExplode) {
        State(EXPLODING);
    } else if (isBlackBallDead) {
        ballsToExplode = DestroyBlackBalls();
        State(EXPLODING);
        isBlackBallDead = false;
    } else {
        barLateUpdate = false;
        barCount += Config::BAR_PART_SIZE;
        State(INTERACTING);
    }
}

void GameManager::Exploding() {
    const int n = ballsToExplode ? static_cast<int>(ballsToExplode->size()) : 0;
    if (!animationPlaying) {
        const game::BarChange bar = game::BarAfterExplosion(barCount, comboMultiplier, n);
        barCount = bar.bar;
        barLateUpdate = barLateUpdate || bar.holdsDisplay;
        PlayExplodeAnimation(ballsToExplode);
        if (Prefs().GetInt(PrefKeys::SOUND_MUTE, 0) == 0) {
            soundEffect->Play();
        }
        const int points = game::ExplosionPoints(comboMultiplier, n);
        score += points;
        ShowPoints(points);
        animationPlaying = true;
    }

    platform::SkeletonGraphic* character =
        badGuy ? badGuy->GetComponent<platform::SkeletonGraphic>() : nullptr;
    if (character) {
        const float t = std::min(1.0f, 10 * world().time().deltaTime());
        character->color = {1, 1 - t, 1 - t, 1};
    }
    if (n == 0) {
        return;
    }
    // The last ball's explosion, found once for each ball that comes last.
    BallScript* last = ballsToExplode->back().get();
    if (last != lastExploding_.get()) {
        lastExploding_ = last;
        lastExplosion_ = last ? last->object().GetComponentInChildren<AnimationManager>() : nullptr;
    }
    AnimationManager* animation = last ? lastExplosion_.get() : nullptr;
    if (!animation) {
        // The list names a ball that is gone: try again next frame.
        platform::Log::Debug("catch");
        return;
    }
    if (animation->animationComplete && !soundEffect->IsPlaying()) {
        if (character) {
            character->color = platform::Color::FromBytes(255, 255, 255, 255);
        }
        animationPlaying = false;
        ExplodeBalls(ballsToExplode);
        State(DROPPING);
    }
}

void GameManager::Dropping() {
    const int fallen = MoveBallsDown();
    isCombo = true;
    if (fallen > 0) {
        ballCount = fallen;
        State(MOVING);
    } else {
        State(TRAVERSING);
    }
}

void GameManager::Moving() {
    if (gameOver) {
        State(GAMEOVERING);
    }
    if (ballCount < 1) {
        State(TRAVERSING);
    }
    if (destroyTwoRowButton && !balls.currentShapeBalls) {
        State(STARTING);
        destroyTwoRowButton = false;
    }
}

bool GameManager::ServePowerUp(bool& request, BallList (GameManager::*select)()) {
    if (!request) {
        return false;
    }
    ballsToExplode = (this->*select)();
    request = false;
    State(ballsToExplode->empty() ? DROPPING : EXPLODING);
    return true;
}

void GameManager::Interacting() {
    // A bought power-up runs its turn now, whether or not a shape waits: neither a pause nor the
    // next shape may take the place of an effect that has been paid for.
    if (ServePowerUp(isTwoRowsDeleted, &GameManager::ExplodeTwoRows) ||
        ServePowerUp(isBlackBallsDestroyed, &GameManager::FindBlackBalls) ||
        ServePowerUp(isMaxColoredBallsDestroyed, &GameManager::DestroyMaxColor)) {
        return;
    }
    if (pauseEnabled) {
        State(PAUSED);
    }
    if (balls.currentShapeBalls) {
        // A black ball, or a power-up's turn with the black ball its bar drops, may have taken
        // the waiting shape's last place.
        EndIfShapeFitsNowhere();
        return;
    }
    State(STARTING);
}

void GameManager::Starting() {
    if (Prefs().GetInt(PrefKeys::TO_HOME, 0) != 0) {
        balls = LoadCurrentShape(balls);
        Prefs().SetInt(PrefKeys::TO_HOME, 0);
    } else {
        balls = ShapeGenerator(balls);
    }
    keptShapeWaits_ = false;
    State(gameOver ? GAMEOVERING : INTERACTING);
    // A restored shape is judged on the board it comes back to, as a new one is.
    EndIfShapeFitsNowhere();
}

void GameManager::GameOvering() {
    if (isGoldGiven) {
        return;
    }
    ImageOf(*gameOverScreen)->enabled = true;
    gameOverScreen->SetAsLastSibling();
    scoreTable->enabled = true;
    gameOverShade->enabled = true;
    gameOverText->enabled = true;
    for (auto* button : {&homeButtonGameOver, &restartButtonGameOver}) {
        ImageOf(**button)->enabled = true;
        (*button)->clickable = true;
    }
    const bool newBest = score > highScore;
    CountFinishedGame();
    for (auto* text :
         {&scoreTextGameOver, &scoreNumberGameOver, &highScoreTextGameOver,
          &highScoreNumberGameOver, &goldEarnedTextGameOver, &goldEarnedNumberGameOver}) {
        (*text)->enabled = true;
    }
    scoreNumberGameOver->SetText(std::to_string(score));
    const std::optional<GameRecord> dayBest =
        recorder.daily() ? GameRecords(Prefs()).BestDaily(recorder.seed()) : std::nullopt;
    highScoreNumberGameOver->SetText(
        std::to_string(recorder.daily() ? std::max(dayBest ? dayBest->score : 0, score)
                                        : Prefs().GetInt(highScoreKey, 0)));
    goldEarnedNumberGameOver->SetText(std::to_string(game::GoldFor(score)));
    isGoldGiven = true;
    world().time().timeScale = 0;
    ShowGameOverFeedback(newBest);
}

void GameManager::CountFinishedGame() {
    if (gameCounted_) {
        return;
    }
    gameCounted_ = true;
    const int earned = game::GoldFor(score);
    if (std::optional<GameRecord> record =
            recorder.Finish(score, earned, world().device().UtcSeconds())) {
        // A clock set back during the game does not make it end before it began.
        record->ended = std::max(record->ended, record->started);
        GameRecords(Prefs()).Add(*record);
        if (record->daily && !store_) {
            finishedDaily_ = *record;
        }
    }
    if (OwnPurse()) {
        // What is left of the daily purse stays with its game; what the game earned is the
        // player's, as for any game.
        gold = StoredCount(goldKey);
    }
    gold += earned;
    Prefs().SetInt(goldKey, gold);
    Prefs().Save();
    if (score > highScore) {
        Prefs().SetInt(highScoreKey, score);
        Prefs().Save();
    }
    gamesPlayed += 1;
    totalScore += static_cast<float>(score);
    Prefs().SetInt(PrefKeys::GAMES_PLAYED, gamesPlayed);
    Prefs().SetFloat(PrefKeys::TOTAL_SCORE, totalScore);
    DiscardSavedGame();
}

}  // namespace manager
