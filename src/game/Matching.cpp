/*
 * Finds connected balls of one colour with a recursive flood fill, and settles the board once
 * cells are empty. FindGroups shares one Seen grid between its searches, so a ball lands in at
 * most one group; GroupOf starts with a fresh grid and applies no minimum size. ApplyGravity
 * changes the board, while the searches only read it.
 */
#include "game/Matching.h"

#include <array>

#include "conf/Config.h"
#include "game/Placement.h"

namespace game {

namespace {

using Seen = std::array<std::array<bool, kColumns>, kRows>;

void Collect(const Board& board, Colour colour, int row, int column, Seen& seen,
             std::vector<Cell>& group) {
    // The bounds test must come first, because neither `seen` nor Board::At checks its indexes. An
    // empty cell differs from every colour, so it ends the search too.
    if (!Board::Inside(row, column) || seen[row][column] || board.At(row, column) != colour) {
        return;
    }
    // Marked before the calls below; otherwise two neighbours would call each other without end.
    seen[row][column] = true;
    group.push_back({row, column});
    Collect(board, colour, row - 1, column, seen, group);
    Collect(board, colour, row, column - 1, seen, group);
    Collect(board, colour, row, column + 1, seen, group);
    Collect(board, colour, row + 1, column, seen, group);
}

std::vector<Cell> GroupAt(const Board& board, Cell cell, Seen& seen) {
    std::vector<Cell> group;
    const std::optional<Colour> colour = board.At(cell);
    if (colour && IsOrdinary(*colour)) {
        Collect(board, *colour, cell.row, cell.column, seen, group);
    }
    return group;
}

}  // namespace

std::vector<std::vector<Cell>> FindGroups(const Board& board, std::span<const Cell> order) {
    Seen seen{};
    std::vector<std::vector<Cell>> groups;
    for (Cell cell : order) {
        if (!Board::Inside(cell.row, cell.column) || seen[cell.row][cell.column]) {
            continue;
        }
        std::vector<Cell> group = GroupAt(board, cell, seen);
        // A group that is too small is dropped, but its cells stay marked, so the other balls of a
        // group of three do not start the search again.
        if (static_cast<int>(group.size()) >= conf::Config::MIN_NUM_OF_BALLS_TO_EXPLODE) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

std::vector<Cell> GroupOf(const Board& board, Cell cell) {
    Seen seen{};
    return GroupAt(board, cell, seen);
}

std::vector<Fall> ApplyGravity(Board& board) {
    std::vector<Fall> falls;
    // Row 9 has nothing below it, so the scan starts at row 8. Going upwards lets lower balls
    // settle first: with balls in rows 5 and 6 over a gap, the lower lands in row 9 and the upper
    // then in row 8.
    for (int row = kRows - 2; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::optional<Colour> colour = board.At(row, column);
            if (!colour || board.Full(row + 1, column)) {
                continue;
            }
            // The cell just below is free, so LowestFree cannot return -1 here and the target lies
            // below the ball.
            const Cell to{LowestFree(board, column), column};
            board.Put(to, *colour);
            board.Clear({row, column});
            falls.push_back({{row, column}, to});
        }
    }
    return falls;
}

std::vector<Cell> BlackBallsOnBottomRow(const Board& board) {
    std::vector<Cell> cells;
    for (int column = 0; column < kColumns; ++column) {
        if (board.At(kRows - 1, column) == Colour::Black) {
            cells.push_back({kRows - 1, column});
        }
    }
    return cells;
}

}  // namespace game
