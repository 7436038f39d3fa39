#pragma once

#include "game/Board.h"

namespace manager {

// The columns' centres on the canvas, as the game has them: the drag and the release move the
// waiting shape's balls by whole columns.
using game::ColumnAt;
using game::ColumnX;

}  // namespace manager
