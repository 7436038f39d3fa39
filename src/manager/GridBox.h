#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"

namespace manager {

class BallScript;

// One cell of the board. `BallAtGrid` means something only while `isFull` is true: a cell that
// the rules empty keeps its old reference.
struct GridBox {
    platform::Vec2 gridPosition;
    bool isFull = false;
    platform::Ref<BallScript> BallAtGrid;
};

}  // namespace manager
