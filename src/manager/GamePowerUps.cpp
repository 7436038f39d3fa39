// The power-ups: which are sold and how they look.
#include "conf/Config.h"
#include "game/Scoring.h"
#include "manager/GameManager.h"
#include "manager/LanguageManager.h"
#include "ui/ShortNote.h"
#include "util/Language.h"

namespace manager {

using conf::Config;

// Tells the four power-ups apart by the button's address, so a button that is none of them falls
// through to the last line and gives false. Gold equal to the price is enough. The state of play
// is not looked at here; ShowAffordablePowerUps adds that.
bool GameManager::PowerUpOffered(const platform::Button& button) const {
    if (&button == resetBar.get()) {
        // With a store_ of its own the game skips the bar test, and the gold alone decides.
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

// Whether a button can be clicked and whether it is dimmed are worked out apart: while balls fall,
// an affordable power-up stops being clickable but keeps its bright look.
void GameManager::ShowAffordablePowerUps() {
    const bool playing = state == INTERACTING && !pauseEnabled && !gameOver;
    for (auto* button : {&resetBar, &deleteBlackBalls, &deleteMostColoredBalls, &deleteTwoRows}) {
        if (*button) {
            (*button)->clickable = playing && PowerUpOffered(**button);
        }
    }
    ShowPowerUpLook();
}

// Sets all four alike without weighing gold or state; the next ShowAffordablePowerUps works the
// flags out afresh.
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

// Finds the power-up by its action, with its price, and explains in a note why it is not on offer.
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
    // The price comes first: with too little gold and a bar that a reset would not change, the
    // note names the gold. Past this test the gold suffices, so for the reset only the bar can be
    // the reason.
    if (gold < cost) {
        const std::vector<std::string> values{std::to_string(cost)};
        powerUpNote->Show(
            util::Language::FillPlaceholders(LanguageManager::GetText("goldNeeded"), &values));
    } else if (button == resetBar.get()) {
        powerUpNote->Show(LanguageManager::GetText("barEmpty"));
    }
}

}  // namespace manager
