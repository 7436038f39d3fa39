#pragma once

#include <array>

#include "conf/Config.h"

namespace app {

// A board as colour codes, -1 for an empty cell; the bot and the checker judge groups on it.
using ColourGrid =
    std::array<std::array<int, conf::Config::NUMBER_OF_COLUMNS>, conf::Config::NUMBER_OF_ROWS>;
using SeenCells =
    std::array<std::array<bool, conf::Config::NUMBER_OF_COLUMNS>, conf::Config::NUMBER_OF_ROWS>;

// The size of the group of one ordinary colour that holds (row, column), marking its cells in
// `seen`; 0 for an empty cell or a black ball.
int GroupSize(const ColourGrid& grid, int row, int column, SeenCells& seen);

}  // namespace app
