#pragma once

#include <vector>

#include "game/Colour.h"
#include "game/ShapeKind.h"

namespace game {

// The shape that waits above the board: its kind, the column its left balls stand over, and the
// colours of its balls in the kind's order.
struct Shape {
    ShapeKind kind = ShapeKind::Single;
    int leftColumn = 0;
    std::vector<Colour> colours;

    // The column ball k stands over.
    int ColumnOf(int k) const { return leftColumn + FootprintOf(kind).balls[k].column; }

    friend bool operator==(const Shape&, const Shape&) = default;
};

}  // namespace game
