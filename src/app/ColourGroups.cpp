/*
 * Flood fill with an explicit stack: from the given cell it spreads to side neighbours of the same
 * colour and counts the cells it takes off the stack.
 */
#include "app/ColourGroups.h"

#include <utility>
#include <vector>

namespace app {

int GroupSize(const ColourGrid& grid, int row, int column, SeenCells& seen) {
    constexpr int kRows = conf::Config::NUMBER_OF_ROWS;
    constexpr int kColumns = conf::Config::NUMBER_OF_COLUMNS;
    constexpr int kBlack = 5;
    const int color = grid[row][column];
    if (color < 0 || color == kBlack) {
        return 0;
    }
    int size = 0;
    std::vector<std::pair<int, int>> open = {{row, column}};
    // A cell is marked when it is pushed, not when it is popped, so one reached from two sides
    // enters the stack once and counts once.
    seen[row][column] = true;
    while (!open.empty()) {
        auto [r, c] = open.back();
        open.pop_back();
        ++size;
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            const int nr = r + step[0];
            const int nc = c + step[1];
            if (nr >= 0 && nr < kRows && nc >= 0 && nc < kColumns && !seen[nr][nc] &&
                grid[nr][nc] == color) {
                seen[nr][nc] = true;
                open.push_back({nr, nc});
            }
        }
    }
    return size;
}

}  // namespace app
