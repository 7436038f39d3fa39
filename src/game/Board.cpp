/*
 * Converts between cells, canvas coordinates and text rows. ColumnX and RowY give a cell's centre,
 * ColumnAt searches the column centres for the way back, and FromRows and Rows share one set of
 * letters, so a full ten-row text survives the round trip.
 */
#include "game/Board.h"

namespace game {

float ColumnX(int column) {
    return static_cast<float>(conf::Config::GRID_SIZE * column +
                              conf::Config::GRID_STARTING_X_COORDINATE);
}

float RowY(int row) {
    return static_cast<float>(conf::Config::GRID_STARTING_Y_COORDINATE -
                              conf::Config::GRID_SIZE * row);
}

std::optional<int> ColumnAt(float x) {
    for (int column = 0; column < kColumns; ++column) {
        // Exact comparison works because each centre is a small whole number, which a float holds
        // exactly: column 3 is 90 * 3 - 316 = -46.
        if (x == ColumnX(column)) {
            return column;
        }
    }
    return std::nullopt;
}

std::optional<Board> Board::FromRows(const std::vector<std::string>& rows) {
    if (rows.size() > static_cast<std::size_t>(kRows)) {
        return std::nullopt;
    }
    Board board;
    // Short input sits at the bottom: two rows give first = 8 and fill rows 8 and 9.
    const int first = kRows - static_cast<int>(rows.size());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::string& text = rows[r];
        if (text.size() != static_cast<std::size_t>(kColumns)) {
            return std::nullopt;
        }
        for (int c = 0; c < kColumns; ++c) {
            if (text[c] == '.') {
                continue;
            }
            const std::optional<Colour> colour = ColourOfLetter(text[c]);
            if (!colour) {
                return std::nullopt;
            }
            board.Put({first + r, c}, *colour);
        }
    }
    return board;
}

std::vector<std::string> Board::Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : cells_) {
        std::string text;
        for (const std::optional<Colour>& cell : row) {
            text += cell ? LetterOf(*cell) : '.';
        }
        rows.push_back(std::move(text));
    }
    return rows;
}

}  // namespace game
