#include "app/BoardChecker.h"

#include <algorithm>
#include <vector>

#include "conf/Config.h"
#include "manager/BallScript.h"
#include "platform/Object.h"

namespace app {

namespace {

std::string Cell(int row, int column) {
    return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

}  // namespace

std::string BoardChecker::Check(manager::GameManager& gm) {
    if (game_.get() != &gm) {
        game_ = &gm;
        lastScore_ = 0;
    }
    if (gm.score < lastScore_) {
        return "the score fell from " + std::to_string(lastScore_) + " to " +
               std::to_string(gm.score);
    }
    lastScore_ = gm.score;

    // (ball, cell index) of every full cell, sorted by ball to find doubles.
    std::vector<std::pair<const manager::BallScript*, int>> owners;
    for (int row = 0; row < conf::Config::NUMBER_OF_ROWS; ++row) {
        for (int column = 0; column < conf::Config::NUMBER_OF_COLUMNS; ++column) {
            const manager::GridBox& cell = gm.gridArea[row][column];
            if (!cell.isFull) {
                continue;
            }
            const manager::BallScript* ball = cell.BallAtGrid.get();
            if (!ball || ball->object().destroyed()) {
                return Cell(row, column) + " is full but its ball is gone";
            }
            const platform::Vec3 p = ball->object().localPosition;
            const platform::Vec2 centre = cell.gridPosition;
            const bool atCell = p.x == centre.x && p.y == centre.y;
            const bool fallingThere = ball->moving && ball->toPos.x == centre.x &&
                                      ball->toPos.y == centre.y && p.x == centre.x &&
                                      p.y >= centre.y;
            if (!atCell && !fallingThere) {
                return Cell(row, column) + "'s ball stands at (" + std::to_string(p.x) + ", " +
                       std::to_string(p.y) + ")" +
                       (ball->moving ? " falling to (" + std::to_string(ball->toPos.x) + ", " +
                                           std::to_string(ball->toPos.y) + ")"
                                     : " at rest");
            }
            owners.push_back({ball, row * conf::Config::NUMBER_OF_COLUMNS + column});
        }
    }
    std::sort(owners.begin(), owners.end());
    for (std::size_t i = 1; i < owners.size(); ++i) {
        if (owners[i].first == owners[i - 1].first) {
            const int a = owners[i - 1].second;
            const int b = owners[i].second;
            const int columns = conf::Config::NUMBER_OF_COLUMNS;
            return "one ball holds " + Cell(a / columns, a % columns) + " and " +
                   Cell(b / columns, b % columns);
        }
    }
    auto owned = [&owners](const manager::BallScript* ball) {
        auto it = std::lower_bound(owners.begin(), owners.end(), std::make_pair(ball, -1));
        return it != owners.end() && it->first == ball;
    };
    for (const manager::BallScript* ball : gm.world().FindObjectsOfType<manager::BallScript>()) {
        const bool onBoard =
            ball->object().localPosition.y <= conf::Config::GRID_STARTING_Y_COORDINATE;
        if (onBoard && !ball->moving && !owned(ball)) {
            return "a ball rests at (" + std::to_string(ball->object().localPosition.x) + ", " +
                   std::to_string(ball->object().localPosition.y) + ") outside every full cell";
        }
    }
    return "";
}

}  // namespace app
