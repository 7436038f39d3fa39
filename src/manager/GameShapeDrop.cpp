// Letting the waiting shape go: its balls fall to the lowest free cells of their columns.
#include <algorithm>

#include "conf/Config.h"
#include "game/Placement.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/ShapeLayout.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;

bool GameManager::DropShape() {
    if (!balls.currentShapeBalls) {
        return false;
    }
    // The shape's balls above the board, lowest first, so that a stacked pair keeps its order.
    // Only the shape's own: a black ball that has just appeared above the board is already on
    // its way to its cell.
    const auto& shape = *balls.currentShapeBalls;
    std::vector<BallScript*> waiting;
    for (const auto& entry : balls.arr) {
        BallScript* ball = entry.get();
        if (ball && ball->object().localPosition.y > Config::GRID_STARTING_Y_COORDINATE &&
            std::find(shape.begin(), shape.end(), entry) != shape.end()) {
            waiting.push_back(ball);
        }
    }
    std::stable_sort(waiting.begin(), waiting.end(), [](BallScript* a, BallScript* b) {
        return a->object().localPosition.y < b->object().localPosition.y;
    });

    // Every ball of the shape needs a cell, or none falls: a ball that cannot land would keep
    // the turn waiting for good.
    std::vector<game::Falling> falling;
    for (BallScript* ball : waiting) {
        const std::optional<int> column = ColumnAt(ball->object().localPosition.x);
        if (!column) {
            return false;
        }
        falling.push_back({*column, game::ColourOf(ball->color).value_or(game::Colour::Black)});
    }
    game::Board board = CurrentBoard();
    const std::optional<std::vector<game::Cell>> cells = game::Drop(board, falling);
    if (!cells || cells->size() != shape.size()) {
        return false;
    }

    for (const auto& lane : laneIndicators) {
        if (lane) {
            ImageOf(*lane)->enabled = false;
        }
    }
    ballCount = static_cast<int>(cells->size());
    isCombo = false;
    State(MOVING);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const game::Cell cell = (*cells)[i];
        waiting[i]->Move(cell.row, cell.column, false);
        gridArea[cell.row][cell.column].BallAtGrid = waiting[i];
        waiting[i]->gridX = cell.row;
        waiting[i]->gridY = cell.column;
        if (waiting[i] == shape.front().get()) {
            recorder.Dropped(cell.column);
        }
    }
    balls.currentShapeBalls.reset();
    return true;
}

}  // namespace manager
