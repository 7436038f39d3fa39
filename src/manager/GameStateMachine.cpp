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
    if (game::BarOverflows(game_.bar())) {
        isBarFull = true;
        if (BarManager* gauge = Gauge()) {
            gauge->Set(1);
        }
        Take(game::BarStep(game_), false);
    }
    if (state == PAUSED) {
        if (!pauseEnabled) {
            State(INTERACTING);
        }
    } else if (state == EXPLODING && game_.explosionStarted()) {
        if (ExplosionPlayed()) {
            Take(game::StateStep(game_), true);
        }
    } else if (ViewSettled()) {
        const game::TurnState shown = state;
        // A step of a game that the last step left as it was would leave it so again.
        if (!settledGame_) {
            Take(game::StateStep(game_), true);
        }
        // Without its animation an explosion is over in the frame it starts.
        if (state == EXPLODING && game_.explosionStarted() && ExplosionPlayed()) {
            Take(game::StateStep(game_), true);
        }
        // A player who opened the pause menu finds the game paused once nothing else is due.
        if (shown == INTERACTING && state == INTERACTING && pauseEnabled) {
            State(PAUSED);
        }
        if (shown == GAMEOVERING) {
            GameOvering();
        }
    }
    recorder.Observe(game_.turnStep());
}

bool GameManager::ExplosionPlayed() {
    platform::SkeletonGraphic* character =
        badGuy ? badGuy->GetComponent<platform::SkeletonGraphic>() : nullptr;
    if (character) {
        const float t = std::min(1.0f, 10 * world().time().deltaTime());
        character->color = {1, 1 - t, 1 - t, 1};
    }
    if (!ViewSettled()) {
        return false;
    }
    if (character) {
        character->color = platform::Color::FromBytes(255, 255, 255, 255);
    }
    return true;
}

bool GameManager::ViewSettled() {
    if (!game_.AwaitsView()) {
        return true;
    }
    if (state == MOVING) {
        return ballCount < 1;
    }
    // The explosion: its last ball's animation has played out and its sound with it.
    if (!ballsToExplode || ballsToExplode->empty()) {
        return true;
    }
    BallScript* last = ballsToExplode->back().get();
    if (last != lastExploding_.get()) {
        lastExploding_ = last;
        lastExplosion_ = last ? last->object().GetComponentInChildren<AnimationManager>() : nullptr;
    }
    AnimationManager* animation = last ? lastExplosion_.get() : nullptr;
    if (!animation) {
        // The list names a ball that is gone: try again next frame.
        platform::Log::Debug("catch");
        return false;
    }
    return animation->animationComplete && !soundEffect->IsPlaying();
}

void GameManager::Take(game::Step step, bool turned) {
    // A state step that changes nothing in a game waiting for the player: the same step of the
    // same game changes nothing again.
    settledGame_ = turned && step.effects.empty() && game_.state() == INTERACTING &&
                   step.game.state() == INTERACTING && step.game.turnStep() == game_.turnStep();
    const game::TurnState before = game_.state();
    const bool exploded = game_.explosionStarted();
    const int barBefore = game_.bar();
    const int comboBefore = game_.combo();
    const bool shapeInStore = game_.shapeInStore();
    const std::optional<BallList> exploding = ballsToExplode;
    game_ = std::move(step.game);
    Mirror();
    if (turned && exploded && !game_.explosionStarted()) {
        ExplodeBalls(exploding);
    }
    for (const game::Effect& effect : step.effects) {
        if (std::holds_alternative<game::ShapeMade>(effect)) {
            balls = ShapeGenerator(balls);
        } else if (const auto* fell = std::get_if<game::BallsFell>(&effect)) {
            ballCount = MoveBallsDown(*fell);
        } else if (const auto* exploding = std::get_if<game::Exploded>(&effect)) {
            const int n = static_cast<int>(exploding->cells.size());
            barLateUpdate =
                barLateUpdate || game::BarAfterExplosion(barBefore, comboBefore, n).holdsDisplay;
            ShowExplosion(*exploding);
        } else if (const auto* dropped = std::get_if<game::BlackBallDropped>(&effect)) {
            GenerateUnbreakableBall(*dropped);
        }
    }
    // A kept game's shape, taken from the store, comes back where it was kept; the kept game
    // is then the one on the screen.
    if (shapeInStore && !game_.shapeInStore()) {
        if (game_.shape()) {
            balls = LoadCurrentShape(balls);
        }
        Prefs().SetInt(PrefKeys::TO_HOME, 0);
    }
    if (before == TRAVERSING && game_.state() == INTERACTING) {
        barLateUpdate = false;
    }
    // The balls at rest change as balls land and as an explosion takes its balls away.
    const bool landed = std::any_of(step.effects.begin(), step.effects.end(), [](const auto& e) {
        return std::holds_alternative<game::BallsFell>(e) ||
               std::holds_alternative<game::BlackBallDropped>(e);
    });
    if (landed || (exploded && !game_.explosionStarted())) {
        gridBalls = BallsAt(game_.RestOrder());
    }
    if (turned && (game_.state() != before || game_.state() != state)) {
        State(game_.state());
    }
}

void GameManager::Mirror() {
    score = game_.score();
    barCount = game_.bar();
    // The purse shows the game's award once the finished game is counted, with its summary;
    // from then on the count says what the player has.
    if (!gameCounted_) {
        gold = game_.over() ? game_.gold() - game_.goldEarned() : game_.gold();
    }
    comboMultiplier = game_.combo();
    isCombo = game_.isCombo();
    gameOver = game_.over();
    isBlackBallDead = game_.blackBallDead();
    animationPlaying = game_.explosionStarted();
    isTwoRowsDeleted = game_.twoRowsRequested();
    isBlackBallsDestroyed = game_.blackBallsRequested();
    isMaxColoredBallsDestroyed = game_.mostColourRequested();
    if (!game_.exploding().empty()) {
        ballsToExplode = BallsAt(game_.exploding());
    }
    if (game_.shape()) {
        balls.shape = game::CodeOf(game_.shape()->kind);
    }
    const game::Board& board = game_.board();
    for (int row = 0; row < game::kRows; ++row) {
        for (int column = 0; column < game::kColumns; ++column) {
            gridArea[row][column].isFull = board.Full(row, column);
        }
    }
}

float GameManager::QuietSeconds() const {
    const bool waits = (game_.WaitsForPlayer() && state != PAUSED && !pauseEnabled) ||
                       (state == PAUSED && pauseEnabled) || (state == GAMEOVERING && isGoldGiven);
    return waits && !game::BarOverflows(game_.bar()) ? std::numeric_limits<float>::infinity() : 0;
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
    goldEarnedNumberGameOver->SetText(std::to_string(game_.goldEarned()));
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
