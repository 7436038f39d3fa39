#pragma once

#include <vector>

#include "game/Board.h"

namespace game {

// The balls that the removal power-ups take, in the order they are listed for the explosion.

// Every ball of the two bottom rows: row 9, then row 8, each from the left.
std::vector<Cell> TwoBottomRows(const Board& board);
// Every black ball, row by row from the top.
std::vector<Cell> BlackBalls(const Board& board);
// Every ball of the ordinary colour the board holds most of, row by row from the top; ties go to
// the lower colour code.
std::vector<Cell> MostFrequentColour(const Board& board);

}  // namespace game
