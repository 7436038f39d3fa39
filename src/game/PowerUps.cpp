/*
 * Collects the cells that the removal power-ups clear, by scanning the board without changing it.
 * Each function returns a list of its own, empty when nothing matches, and the scan order fixes
 * the order of the cells in it.
 */
#include "game/PowerUps.h"

#include <algorithm>
#include <array>

namespace game {

std::vector<Cell> TwoBottomRows(const Board& board) {
    std::vector<Cell> cells;
    for (int row : {kRows - 1, kRows - 2}) {
        for (int column = 0; column < kColumns; ++column) {
            if (board.Full(row, column)) {
                cells.push_back({row, column});
            }
        }
    }
    return cells;
}

std::vector<Cell> BlackBalls(const Board& board) {
    std::vector<Cell> cells;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (board.At(row, column) == Colour::Black) {
                cells.push_back({row, column});
            }
        }
    }
    return cells;
}

std::vector<Cell> MostFrequentColour(const Board& board) {
    // One list for each ordinary colour, indexed by colour code, so those codes must stay below
    // NUMBER_OF_COLORS. With five balls each of codes 0 and 2, the list of code 0 is returned; an
    // empty board gives an empty list.
    std::array<std::vector<Cell>, conf::Config::NUMBER_OF_COLORS> byColour;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::optional<Colour> colour = board.At(row, column);
            if (colour && IsOrdinary(*colour)) {
                byColour[CodeOf(*colour)].push_back({row, column});
            }
        }
    }
    // max_element keeps the first of the largest.
    return *std::max_element(byColour.begin(), byColour.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

}  // namespace game
