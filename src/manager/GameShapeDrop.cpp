// Letting the waiting shape go: the game takes the drop where the shape's first ball stands and
// gives its balls their cells.
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/ShapeLayout.h"
#include "platform/Object.h"

namespace manager {

bool GameManager::DropShape() {
    if (!balls.currentShapeBalls || balls.currentShapeBalls->empty() ||
        !balls.currentShapeBalls->front()) {
        return false;
    }
    const std::optional<int> column =
        ColumnAt(balls.currentShapeBalls->front()->object().localPosition.x);
    if (!column) {
        return false;
    }
    game::Step step = game::Play(game_, {Move::Kind::Drop, 0, *column});
    if (!step.taken()) {
        return false;
    }
    HideLanes();
    recorder.Dropped(*column);
    Take(std::move(step), true);
    balls.currentShapeBalls.reset();
    return true;
}

void GameManager::HideLanes() {
    for (const auto& lane : laneIndicators) {
        if (lane) {
            ImageOf(*lane)->enabled = false;
        }
    }
}

}  // namespace manager
