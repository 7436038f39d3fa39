#pragma once

#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "game/Board.h"
#include "game/Shape.h"

namespace game {

// What a step of the game did, for a view to play: the facts have already happened in the value
// the step returns.

// A new shape waits above the board.
struct ShapeMade {
    Shape shape;
    friend bool operator==(const ShapeMade&, const ShapeMade&) = default;
};

// One ball on its way down: from a cell of the board, or from above it (none), then as the
// waiting shape's ball `shapeBall` (in the kind's order).
struct BallFall {
    std::optional<Cell> from;
    Cell to;
    int shapeBall = -1;
    friend bool operator==(const BallFall&, const BallFall&) = default;
};

// Balls set falling together, in the order they come to rest.
struct BallsFell {
    std::vector<BallFall> falls;
    friend bool operator==(const BallsFell&, const BallsFell&) = default;
};

// Balls that explode together and the points they score.
struct Exploded {
    std::vector<Cell> cells;
    int points = 0;
    friend bool operator==(const Exploded&, const Exploded&) = default;
};

// The full bar dropped a black ball over `column`; no cell when no stack had room on top.
struct BlackBallDropped {
    int column = 0;
    std::optional<Cell> cell;
    friend bool operator==(const BlackBallDropped&, const BlackBallDropped&) = default;
};

// The game is over: the waiting shape fits nowhere; `gold` is what the game earned.
struct GameEnded {
    int gold = 0;
    friend bool operator==(const GameEnded&, const GameEnded&) = default;
};

using Effect = std::variant<ShapeMade, BallsFell, Exploded, BlackBallDropped, GameEnded>;

// An effect as a short line, e.g. "exploded 9,3 9,4 9,5 9,6 for 104".
std::ostream& operator<<(std::ostream& out, const Effect& effect);

}  // namespace game
