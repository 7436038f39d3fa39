// The power-ups: which are sold and how they look, and the balls that the three removal
// power-ups take.
#include "conf/Config.h"
#include "game/PowerUps.h"
#include "game/Scoring.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/LanguageManager.h"
#include "ui/ShortNote.h"
#include "util/Language.h"

namespace manager {

using conf::Config;

namespace {

// An empty selection still runs a matching pass, which adds a turn's bar; this takes it back.
BallList Selected(BallList selection, int& barCount) {
    if (selection.empty()) {
        barCount = game::BarAfterEmptySelection(barCount);
    }
    return selection;
}

}  // namespace

bool GameManager::PowerUpOffered(const platform::Button& button) const {
    if (&button == resetBar.get()) {
        return gold >= Config::RESET_BAR_COST &&
               (store_ != nullptr || game::BarResetChanges(barCount));
    }
    if (&button == deleteBlackBalls.get()) {
        return gold >= Config::DELETE_BLACK_BALLS_COST;
    }
    if (&button == deleteMostColoredBalls.get()) {
        return gold >= Config::DELETE_MOST_COLORED_BALLS_COST;
    }
    return &button == deleteTwoRows.get() && gold >= Config::DELETE_TWO_ROWS_COST;
}

void GameManager::ShowAffordablePowerUps() {
    const bool playing = state == INTERACTING && !pauseEnabled && !gameOver;
    for (auto* button : {&resetBar, &deleteBlackBalls, &deleteMostColoredBalls, &deleteTwoRows}) {
        if (*button) {
            (*button)->clickable = playing && PowerUpOffered(**button);
        }
    }
    ShowPowerUpLook();
}

void GameManager::SetPowerUpsClickable(bool clickable) {
    for (auto* button : {&deleteBlackBalls, &deleteMostColoredBalls, &deleteTwoRows, &resetBar}) {
        if (*button) {
            (*button)->clickable = clickable;
        }
    }
    ShowPowerUpLook();
}

void GameManager::ShowPowerUpLook() {
    // A game watched again buys nothing: its power-ups all look inactive.
    const bool watched = store_ != nullptr;
    for (auto* button : {&resetBar, &deleteBlackBalls, &deleteMostColoredBalls, &deleteTwoRows}) {
        if (*button) {
            (*button)->dimmed = watched || !PowerUpOffered(**button);
        }
    }
}

void GameManager::PowerUpRefused(const std::string& action) {
    platform::Button* button = nullptr;
    int cost = 0;
    for (auto [candidate, price] :
         {std::pair{&resetBar, Config::RESET_BAR_COST},
          std::pair{&deleteBlackBalls, Config::DELETE_BLACK_BALLS_COST},
          std::pair{&deleteMostColoredBalls, Config::DELETE_MOST_COLORED_BALLS_COST},
          std::pair{&deleteTwoRows, Config::DELETE_TWO_ROWS_COST}}) {
        if (*candidate && (*candidate)->action == action) {
            button = candidate->get();
            cost = price;
        }
    }
    // Only a dimmed power-up has something to say; one waiting for the balls says nothing.
    if (!button || !button->LooksDimmed() || !powerUpNote || store_ || pauseEnabled || gameOver) {
        return;
    }
    if (gold < cost) {
        const std::vector<std::string> values{std::to_string(cost)};
        powerUpNote->Show(
            util::Language::FillPlaceholders(LanguageManager::GetText("goldNeeded"), &values));
    } else if (button == resetBar.get()) {
        powerUpNote->Show(LanguageManager::GetText("barEmpty"));
    }
}

BallList GameManager::ExplodeTwoRows() {
    return Selected(BallsAt(game::TwoBottomRows(CurrentBoard())), barCount);
}

BallList GameManager::FindBlackBalls() {
    return Selected(BallsAt(game::BlackBalls(CurrentBoard())), barCount);
}

BallList GameManager::DestroyMaxColor() {
    return Selected(BallsAt(game::MostFrequentColour(CurrentBoard())), barCount);
}

}  // namespace manager
