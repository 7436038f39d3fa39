/*
 * Decides where balls may go on the board and where they land. Row 0 is the top, so room is tested
 * from row 0 down and a landing cell is searched from the bottom row up. The fit checks share one
 * test of a column's top cells, and the shape's footprint tells them how many balls each column
 * must take. Only the drop changes a board.
 */
#include "game/Placement.h"

#include <algorithm>

namespace game {

namespace {

// The column's top `balls` cells are free.
bool HasRoom(const Board& board, int column, int balls) {
    if (column < 0 || column >= kColumns) {
        return false;
    }
    for (int row = 0; row < balls; ++row) {
        if (board.Full(row, column)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int LowestFree(const Board& board, int column) {
    if (column < 0 || column >= kColumns) {
        return -1;
    }
    // Searching upwards finds a gap under a resting ball before the space on top of the stack, so
    // the result is the landing cell only in a column without gaps.
    for (int row = kRows - 1; row >= 0; --row) {
        if (!board.Full(row, column)) {
            return row;
        }
    }
    return -1;
}

bool Fits(const Board& board, ShapeKind kind, int leftColumn) {
    const Footprint& footprint = FootprintOf(kind);
    for (int k = 0; k < footprint.count; ++k) {
        if (!HasRoom(board, leftColumn + footprint.balls[k].column, footprint.BallsInColumnOf(k))) {
            return false;
        }
    }
    return true;
}

bool FitsAnywhere(const Board& board, ShapeKind kind) {
    // The last left column that keeps the whole shape on the board: a shape of width 2 stops at
    // kColumns - 2.
    const int lastColumn = kColumns - FootprintOf(kind).Width();
    for (int column = 0; column <= lastColumn; ++column) {
        if (Fits(board, kind, column)) {
            return true;
        }
    }
    return false;
}

bool Forbidden(const Board& board, ShapeKind kind,
               std::span<const std::optional<int>> ballColumns) {
    const Footprint& footprint = FootprintOf(kind);
    // The lowest ball of each column stands for its column.
    for (int k = 0; k < footprint.count && k < static_cast<int>(ballColumns.size()); ++k) {
        const std::optional<int> column = ballColumns[k];
        // A ball without a column is passed over and forbids nothing, while a column off the board
        // has no room and does.
        if (footprint.balls[k].level == 0 && column &&
            !HasRoom(board, *column, footprint.BallsInColumnOf(k))) {
            return true;
        }
    }
    return false;
}

int LeftEdgeColumn(ShapeKind kind, int ball) {
    return FootprintOf(kind).balls[ball].column;
}

int RightEdgeColumn(ShapeKind kind, int ball) {
    const Footprint& footprint = FootprintOf(kind);
    return kColumns - footprint.Width() + footprint.balls[ball].column;
}

CanvasPoint SpawnPlace(ShapeKind kind, int k) {
    using conf::Config;
    const FootprintBall ball = FootprintOf(kind).balls[k];
    const int lowerY =
        Config::GRID_STARTING_Y_COORDINATE + Config::GRID_SIZE + Config::SPAWN_OFFSET;
    return {ColumnX(Config::SPAWN_COLUMN) + Config::GRID_SIZE * ball.column,
            static_cast<float>(lowerY) + Config::GRID_SIZE * ball.level};
}

std::optional<int> OutOfLayout(ShapeKind kind, std::span<const CanvasPoint> balls) {
    const int count = FootprintOf(kind).count;
    for (int k = 0; k < count; ++k) {
        if (k >= static_cast<int>(balls.size())) {
            return k;
        }
        const CanvasPoint spawn = SpawnPlace(kind, k);
        const CanvasPoint at = balls[k];
        // A shape may only be shifted sideways as a whole: each ball keeps its spawn height
        // exactly and has moved as far as ball 0. The result is the first ball that breaks this,
        // or the ball count when there are too many.
        if (!ColumnAt(at.x) || at.y != spawn.y ||
            at.x - spawn.x != balls[0].x - SpawnPlace(kind, 0).x) {
            return k;
        }
    }
    if (static_cast<int>(balls.size()) > count) {
        return count;
    }
    return std::nullopt;
}

std::vector<int> FallOrder(ShapeKind kind) {
    const Footprint& footprint = FootprintOf(kind);
    std::vector<int> order;
    for (int k = 0; k < footprint.count; ++k) {
        order.push_back(k);
    }
    // Lower balls come first so that they land beneath the upper ones; the stable sort keeps balls
    // of one level in the kind's order. Levels 0, 1, 0 give the order 0, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&footprint](int a, int b) {
        return footprint.balls[a].level < footprint.balls[b].level;
    });
    return order;
}

std::optional<std::vector<Cell>> Drop(Board& board, std::span<const Falling> balls) {
    // Balls land on a copy, so a drop that runs out of room leaves the caller's board as it was.
    // Each ball is put before the next is placed, which makes balls of one column stack in the
    // order given.
    Board after = board;
    std::vector<Cell> cells;
    for (const Falling& ball : balls) {
        const int row = LowestFree(after, ball.column);
        if (row < 0) {
            return std::nullopt;
        }
        cells.push_back({row, ball.column});
        after.Put(cells.back(), ball.colour);
    }
    board = after;
    return cells;
}

std::optional<int> BlackBallColumn(const Board& board, int start) {
    for (int step = 0; step < kColumns; ++step) {
        // The search wraps past the right edge: from the last column it goes on at column 0.
        // `start` must not be negative, as the remainder would keep its sign.
        const int column = (start + step) % kColumns;
        // An empty column is passed over: the black ball needs a ball on the bottom row and a free
        // top cell.
        if (!board.Full(0, column) && board.Full(kRows - 1, column)) {
            return column;
        }
    }
    return std::nullopt;
}

}  // namespace game
