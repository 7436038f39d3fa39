#pragma once

#include <span>
#include <vector>

#include "game/Board.h"

namespace game {

// Groups of four or more orthogonally connected balls of one ordinary colour, searched from the
// cells of `order` in turn (the order in which the balls came to rest): a cell already taken
// into a searched group starts none. Each group lists its cells in the order the search reaches
// them (a cell, then the groups of its upper, left, right and lower neighbours); the first
// group is the one that explodes.
std::vector<std::vector<Cell>> FindGroups(const Board& board, std::span<const Cell> order);

// The cells of the group of one ordinary colour that holds `cell`, in the search's order; none
// for an empty cell or a black ball.
std::vector<Cell> GroupOf(const Board& board, Cell cell);

struct Fall {
    Cell from;
    Cell to;
};

// Lets every ball above a gap fall to the lowest free cell of its column, from the bottom row
// up and from the left, and returns the falls in that order.
std::vector<Fall> ApplyGravity(Board& board);

// The black balls on the bottom row, from the left: they go on a turn when nothing explodes.
std::vector<Cell> BlackBallsOnBottomRow(const Board& board);

}  // namespace game
