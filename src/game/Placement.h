#pragma once

#include <optional>
#include <span>
#include <vector>

#include "game/Board.h"
#include "game/ShapeKind.h"

namespace game {

// Where a shape may be let go, and where balls land.

// The lowest empty cell's row of the column, or -1 when the column is full or off the board.
int LowestFree(const Board& board, int column);

// Whether a shape of `kind` whose left column is `leftColumn` may be let go there: each of its
// columns has free top cells for all of its balls in that column.
bool Fits(const Board& board, ShapeKind kind, int leftColumn);
// Whether a new shape of `kind` fits anywhere over the two top rows; the game is over when not.
bool FitsAnywhere(const Board& board, ShapeKind kind);
// Whether the shape may not be let go where its balls stand: `ballColumns` holds the column each
// ball of the kind's order stands over, none for a ball over no column.
bool Forbidden(const Board& board, ShapeKind kind, std::span<const std::optional<int>> ballColumns);

// The leftmost and rightmost columns a ball of the shape can stand over, where the shape meets
// the board's left or right edge.
int LeftEdgeColumn(ShapeKind kind, int ball);
int RightEdgeColumn(ShapeKind kind, int ball);

// A point on the canvas that holds the board (x right, y up).
struct CanvasPoint {
    float x;
    float y;
};

// Where ball k of a new shape of `kind` waits, above the board over the spawn columns.
CanvasPoint SpawnPlace(ShapeKind kind, int k);
// The first of `balls` (in the kind's order) that does not stand where a waiting shape of
// `kind` has it: over a column, at its kind's height, moved from the spawn places by the same
// whole columns as the first ball; none when they all do. A ball too many or too few is out.
std::optional<int> OutOfLayout(ShapeKind kind, std::span<const CanvasPoint> balls);
// The order in which the balls of a shape of `kind` fall: the lower balls first, so that a
// stacked pair keeps its order.
std::vector<int> FallOrder(ShapeKind kind);

struct Falling {
    int column;
    Colour colour;
};

// Lets the balls fall in the given order, each into the lowest free cell of its column, and
// returns their cells; when one of them finds no cell, none falls and the board is unchanged.
std::optional<std::vector<Cell>> Drop(Board& board, std::span<const Falling> balls);

// The column where the bar's black ball drops: the first, from `start` on and round, whose top
// cell is free and whose bottom cell is full; none when there is no such stack.
std::optional<int> BlackBallColumn(const Board& board, int start);

}  // namespace game
