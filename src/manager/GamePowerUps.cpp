// The balls that the three removal power-ups take.
#include "game/PowerUps.h"
#include "game/Scoring.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"

namespace manager {

namespace {

// An empty selection still runs a matching pass, which adds a turn's bar; this takes it back.
BallList Selected(BallList selection, int& barCount) {
    if (selection.empty()) {
        barCount = game::BarAfterEmptySelection(barCount);
    }
    return selection;
}

}  // namespace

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
