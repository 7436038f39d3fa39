// What the game screen's buttons do.
#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/Scoring.h"
#include "manager/GameManager.h"
#include "platform/Object.h"
#include "platform/ui/SkeletonGraphic.h"

namespace manager {

using conf::ButtonConfig;
using conf::Config;
using conf::PrefKeys;

// Actions are matched by string and at most one branch runs; an action without a branch does
// nothing. The pause keys in EventScript also come through here with PAUSE.
void GameManager::Clicked(const std::string& action) {
    if (action == ButtonConfig::PAUSE) {
        TogglePause();
    } else if (action == ButtonConfig::BACKGROUND_MUSIC) {
        ToggleMusic();
    } else if (action == ButtonConfig::SOUND_EFFECT) {
        ToggleSound();
    } else if (action == ButtonConfig::HOME) {
        GoHome();
    } else if (action == ButtonConfig::RESTART) {
        Restart();
    } else if (action == ButtonConfig::SHARE) {
        ShareDailyResult();
    } else if (action == ButtonConfig::SET_BAR_TO_ZERO) {
        ResetBar();
    } else if (action == ButtonConfig::EXPLODE_ROWS) {
        BuyPowerUp(Move::Kind::TwoRows);
    } else if (action == ButtonConfig::EXPLODE_BLACK_BALLS) {
        BuyPowerUp(Move::Kind::BlackBalls);
    } else if (action == ButtonConfig::DESTROY_MOST_COLOR_BALLS) {
        BuyPowerUp(Move::Kind::MostColour);
    }
}

// Buying needs a shape waiting for the player, with neither the pause menu open nor the game over.
bool GameManager::CanBuy() const {
    return state == INTERACTING && !pauseEnabled && !gameOver;
}

void GameManager::ResetBar() {
    // A game played from its log takes a logged reset as it was taken: games recorded while a
    // reset could still lift a bar below zero play to their recorded end.
    const bool fromLog = store_ != nullptr;
    // A log waives only the test that the reset would change the bar; CanBuy holds for logged
    // resets too.
    if (CanBuy() && (fromLog || game::BarResetChanges(barCount))) {
        BuyPowerUp(Move::Kind::ResetBar);
    }
    // Runs whether or not the reset was bought.
    ShowAffordablePowerUps();
}

// The move is played first and its outcome held in step, so the price is the gold it takes: with
// 120 before and 70 after, the cost is 50. PayGold stands last in the condition because it stores
// the payment; a purchase refused by the earlier tests costs nothing.
void GameManager::BuyPowerUp(Move::Kind powerUp) {
    game::Step step = game::Play(game_, {powerUp, 0, 0});
    if (!CanBuy() || !step.taken() || !PayGold(gold - step.game.gold())) {
        ShowAffordablePowerUps();
        return;
    }
    recorder.Bought(powerUp);
    // Moves step away, so nothing may read it afterwards.
    Take(std::move(step), false);
    if (powerUp != Move::Kind::ResetBar) {
        SetPowerUpsClickable(false);
        barLateUpdate = true;
    }
}

// A cost equal to the gold is accepted and leaves 0; a higher one returns false and stores
// nothing. Only the stored amount changes here, not the gold field.
bool GameManager::PayGold(int cost) {
    if (gold < cost) {
        return false;
    }
    Prefs().SetInt(OwnPurse() ? PrefKeys::DAILY_PURSE : goldKey, gold - cost);
    Prefs().Save();
    return true;
}

namespace {

// A muted sign follows its stored switch: 0 hides it, 1 shows it, anything else leaves it.
void ShowMutedSign(platform::Image& sign, int stored) {
    if (stored == 0) {
        sign.enabled = false;
    } else if (stored == 1) {
        sign.enabled = true;
    }
}

}  // namespace

void GameManager::TogglePause() {
    pauseMenu->SetAsLastSibling();
    // Everything below is set from this one value, so the menu's widgets, pauseEnabled and the
    // clock change together.
    const bool open = !pauseEnabled;
    ImageOf(*pauseMenu)->enabled = open;
    pauseShade->enabled = open;
    pausedText->enabled = open;
    for (auto* button :
         {&homeButton, &restartButton, &musicButton, &soundButton, &continueButton}) {
        ImageOf(**button)->enabled = open;
        (*button)->clickable = open;
    }
    // The signs belong to the menu: opening takes them from the stored switches, closing hides
    // both whatever is stored.
    if (open) {
        ShowMutedSign(*backgroundMute, Prefs().GetInt(PrefKeys::BACKGROUND_MUSIC_MUTE, 0));
        ShowMutedSign(*soundMute, Prefs().GetInt(PrefKeys::SOUND_MUTE, 0));
    } else {
        backgroundMute->enabled = false;
        soundMute->enabled = false;
    }
    pauseEnabled = open;
    ShowAffordablePowerUps();
    // Scale 0 halts scaled game time while the menu is open; 1 lets it run again.
    world().time().timeScale = open ? 0 : 1;
}

// An absent switch reads as 0, not muted. Values other than 0 and 1 change nothing.
void GameManager::ToggleMusic() {
    const int muted = Prefs().GetInt(PrefKeys::BACKGROUND_MUSIC_MUTE, 0);
    if (muted == 0) {
        backgroundMusic->Pause();
        backgroundMute->enabled = true;
        Prefs().SetInt(PrefKeys::BACKGROUND_MUSIC_MUTE, 1);
    } else if (muted == 1) {
        backgroundMusic->Play();
        backgroundMute->enabled = false;
        Prefs().SetInt(PrefKeys::BACKGROUND_MUSIC_MUTE, 0);
    }
}

// Unlike the music, no playback is stopped or started here; only the sign and the stored switch
// change.
void GameManager::ToggleSound() {
    const int muted = Prefs().GetInt(PrefKeys::SOUND_MUTE, 0);
    if (muted == 0) {
        soundMute->enabled = true;
        Prefs().SetInt(PrefKeys::SOUND_MUTE, 1);
    } else if (muted == 1) {
        soundMute->enabled = false;
        Prefs().SetInt(PrefKeys::SOUND_MUTE, 0);
    }
}

// A game still in play is saved, one in GAMEOVERING is counted, and one already over needs
// neither.
void GameManager::KeepForTrip() {
    leavingScreen_ = true;
    // A game that has come to its end counts, also when the screen is left before its summary.
    if (state == GAMEOVERING) {
        CountFinishedGame();
    } else if (!gameOver) {
        SaveGame();
    }
}

void GameManager::GoHome() {
    Prefs().SetInt(PrefKeys::SPLASH_PLAYED, 1);
    KeepForTrip();
    loadingScreenBackground->SetAsLastSibling();
    ImageOf(*loadingScreenBackground)->enabled = true;
    // The animation graphic is optional; without it the image alone covers the screen.
    if (auto* spinner =
            loadingScreenBackground->GetComponentInChildren<platform::SkeletonGraphic>()) {
        spinner->enabled = true;
    }
    world().LoadScreen("Dashboard");
}

// Differs from going home in that an unfinished game is discarded, not saved.
void GameManager::Restart() {
    leavingScreen_ = true;
    if (state == GAMEOVERING) {
        CountFinishedGame();
    } else if (!gameOver) {
        DiscardSavedGame();
    }
    // A daily game starts again as the same day's game.
    if (recorder.daily()) {
        // Must come before the screen loads, so that the request with this seed is already waiting
        // for the next game.
        GameRecorder::RequestNext({recorder.seed(), true});
    }
    world().LoadScreen("Game");
}

}  // namespace manager
