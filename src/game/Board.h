#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "conf/Config.h"
#include "game/Colour.h"

namespace game {

constexpr int kRows = conf::Config::NUMBER_OF_ROWS;
constexpr int kColumns = conf::Config::NUMBER_OF_COLUMNS;

// The x of a column's centre on the canvas that holds the board, and the column whose centre is
// exactly x (the drag and the release compare exactly: every x they make is a centre).
float ColumnX(int column);
// The y of a row's centre on that canvas.
float RowY(int row);
std::optional<int> ColumnAt(float x);

// A cell of the board: row 0 is the top row, column 0 the left column.
struct Cell {
    int row = 0;
    int column = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// The board's 10 x 8 cells, each empty or holding a ball of one colour.
class Board {
public:
    static bool Inside(int row, int column) {
        return row >= 0 && row < kRows && column >= 0 && column < kColumns;
    }

    std::optional<Colour> At(Cell cell) const { return cells_[cell.row][cell.column]; }
    std::optional<Colour> At(int row, int column) const { return cells_[row][column]; }
    bool Full(int row, int column) const { return cells_[row][column].has_value(); }
    void Put(Cell cell, Colour colour) { cells_[cell.row][cell.column] = colour; }
    void Clear(Cell cell) { cells_[cell.row][cell.column].reset(); }

    // A board from text rows such as "..RR.Y.." (letters of Colour.h, '.' empty); the last row
    // given is row 9, missing rows above are empty. None for a row of another length or an
    // unknown letter, or more than ten rows.
    static std::optional<Board> FromRows(const std::vector<std::string>& rows);
    // The board as ten text rows, row 0 first.
    std::vector<std::string> Rows() const;

    friend bool operator==(const Board&, const Board&) = default;

private:
    std::array<std::array<std::optional<Colour>, kColumns>, kRows> cells_{};
};

}  // namespace game
