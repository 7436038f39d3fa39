#pragma once

#include <vector>

#include "game/Board.h"
#include "platform/Math.h"

namespace manager {

// Where a new shape of each kind waits: its balls in the kind's fixed order, over the spawn
// columns. Dragging moves all of them by whole columns and never changes their heights.
struct ShapeLayout {
    std::vector<platform::Vec2> balls;
    // The ball whose column each lane indicator marks; -1 for an indicator the kind leaves off.
    int firstLane;
    int secondLane;

    bool usesSecondLane() const { return secondLane >= 0; }
};

// The layout of shape kind 0 to 4 (any other kind reads as 4, as before).
const ShapeLayout& LayoutOf(int kind);

using game::ColumnAt;
using game::ColumnX;

}  // namespace manager
