#pragma once

#include <optional>
#include <vector>

#include "platform/Ref.h"

namespace manager {

class BallScript;

// The ball snapshot and the waiting shape.
struct BallArrays {
    // Every ball on the screen when last taken; entries of destroyed balls read as none.
    std::vector<platform::Ref<BallScript>> arr;
    // Shape kind 0 to 4.
    int shape = 0;
    // The 1 to 3 balls of the waiting shape, in their fixed order; none from the release until
    // the next shape is made.
    std::optional<std::vector<platform::Ref<BallScript>>> currentShapeBalls;
};

}  // namespace manager
