#pragma once

#include <array>
#include <optional>

namespace game {

// The five shapes; the values are the kind codes that the saved game stores.
enum class ShapeKind : int {
    DoubleHorizontal = 0,
    DoubleVertical = 1,
    Single = 2,
    TripleLeft = 3,
    TripleRight = 4,
};

constexpr int kShapeKinds = 5;

constexpr int CodeOf(ShapeKind kind) {
    return static_cast<int>(kind);
}

constexpr std::optional<ShapeKind> ShapeKindOf(int code) {
    if (code < 0 || code >= kShapeKinds) {
        return std::nullopt;
    }
    return static_cast<ShapeKind>(code);
}

// One ball of a shape: its column counted from the shape's left column, and its level, 0 for
// the lower balls and 1 for the ball on top of a vertical pair.
struct FootprintBall {
    int column;
    int level;
};

// Where the balls of a kind stand, in the kind's fixed ball order, which the drag, the release
// and the saved game rely on.
struct Footprint {
    int count;
    std::array<FootprintBall, 3> balls;
    // The ball whose column each lane marks; -1 for a lane the kind leaves off.
    int firstLane;
    int secondLane;
    // The balls whose place tells that the shape has reached the left or the right edge.
    int leftTestBall;
    int rightTestBall;

    // The number of columns the shape takes, 1 or 2.
    int Width() const;
    // How many of the shape's balls stand in the column of ball k.
    int BallsInColumnOf(int k) const;
    bool UsesSecondLane() const { return secondLane >= 0; }
};

const Footprint& FootprintOf(ShapeKind kind);

// The kind that a draw of 1 to TOTAL_ODDS stands for, by the kinds' odds.
ShapeKind ShapeKindOfDraw(int draw);

}  // namespace game
