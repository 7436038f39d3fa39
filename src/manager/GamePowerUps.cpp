// The balls that the three removal power-ups take.
#include <algorithm>
#include <array>

#include "conf/Config.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"

namespace manager {

using conf::Config;

namespace {

constexpr int kBlack = 5;

// An empty selection still runs a matching pass, which adds a turn's bar; this takes it back.
void AdjustBarForEmptySelection(int& barCount) {
    if (barCount - Config::BAR_PART_SIZE > Config::BAR_PART_SIZE) {
        barCount -= Config::BAR_PART_SIZE;
    } else {
        barCount -= 2 * Config::BAR_PART_SIZE;
    }
}

}  // namespace

BallList GameManager::ExplodeTwoRows() {
    BallList selection;
    for (int row : {Config::NUMBER_OF_ROWS - 1, Config::NUMBER_OF_ROWS - 2}) {
        for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
            if (gridArea[row][column].isFull) {
                selection.push_back(gridArea[row][column].BallAtGrid);
            }
        }
    }
    if (selection.empty()) {
        AdjustBarForEmptySelection(barCount);
    }
    return selection;
}

BallList GameManager::FindBlackBalls() {
    BallList selection;
    for (int row = 0; row < Config::NUMBER_OF_ROWS; ++row) {
        for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
            const GridBox& cell = gridArea[row][column];
            if (cell.isFull && cell.BallAtGrid && cell.BallAtGrid->color == kBlack) {
                selection.push_back(cell.BallAtGrid);
            }
        }
    }
    if (selection.empty()) {
        AdjustBarForEmptySelection(barCount);
    }
    return selection;
}

BallList GameManager::DestroyMaxColor() {
    std::array<BallList, Config::NUMBER_OF_COLORS> byColor;
    for (int row = 0; row < Config::NUMBER_OF_ROWS; ++row) {
        for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
            const GridBox& cell = gridArea[row][column];
            if (!cell.isFull || !cell.BallAtGrid) {
                continue;
            }
            const int color = cell.BallAtGrid->color;
            if (color >= 0 && color < Config::NUMBER_OF_COLORS) {
                byColor[color].push_back(cell.BallAtGrid);
            }
        }
    }
    // The first of the largest lists: ties go to the lower colour code.
    auto chosen =
        std::max_element(byColor.begin(), byColor.end(),
                         [](const BallList& a, const BallList& b) { return a.size() < b.size(); });
    if (chosen->empty()) {
        AdjustBarForEmptySelection(barCount);
    }
    return *chosen;
}

}  // namespace manager
