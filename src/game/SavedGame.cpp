/*
 * Translates a kept game between its records and the flat key and value entries of the preference
 * store. Each ball becomes a group of entries under a numbered key, with a separate count that
 * tells the reader how many groups to try. Board and waiting shape are read by separate functions
 * with different strictness: a bad board ball is skipped with a warning, while one bad shape ball
 * rejects the whole shape. A finished game's keys are listed with the same key builders, so a
 * change to the key form reaches writing, reading and deleting together.
 */
#include "game/SavedGame.h"

#include <algorithm>

#include "conf/PrefKeys.h"
#include "game/Colour.h"
#include "game/Matching.h"
#include "game/Placement.h"

namespace game {

using conf::Config;
using conf::PrefKeys;

namespace {

// Every cell of the board and a whole shape above it.
constexpr int kMaxBallRecords = kRows * kColumns + 3;

// The index is the ball's place in the saved list, counted from 0.
std::string BallKey(int i, const char* suffix) {
    return PrefKeys::BALL_PREFIX + std::to_string(i) + suffix;
}

std::string ShapeKey(int i, const char* suffix) {
    return PrefKeys::SHAPE_BALL_PREFIX + std::to_string(i) + suffix;
}

// A stored value of type T: absent reads as `absent`; a value of another type reads as nothing,
// so that a hand-edited record is caught instead of taken as zero.
template <class T>
std::optional<T> Stored(const StoredValues& values, const std::string& key,
                        std::optional<T> absent) {
    auto found = values.find(key);
    if (found == values.end()) {
        return absent;
    }
    // The type must match exactly: a coordinate stored as the int 2 does not read as a float.
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

// A value that every record of its kind holds: absent, it makes the record damaged.
template <class T>
std::optional<T> Required(const StoredValues& values, const std::string& key) {
    return Stored<T>(values, key, std::nullopt);
}

// As the store reads a key: absent or of another type, the default.
template <class T>
T Read(const StoredValues& values, const std::string& key, T fallback) {
    return Stored<T>(values, key, fallback).value_or(fallback);
}

}  // namespace

StoredValues EntriesOf(const SavedGame& record) {
    StoredValues entries;
    entries[PrefKeys::FORBIDDEN_MOVE] = record.forbidden ? 1 : 0;
    entries[PrefKeys::TO_HOME] = 1;
    entries[PrefKeys::CURRENT_SCORE] = record.score;
    entries[PrefKeys::STATE] = record.state;
    entries[PrefKeys::BAR_COUNT] = record.bar;
    for (int i = 0; i < static_cast<int>(record.balls.size()); ++i) {
        const SavedBall& ball = record.balls[i];
        // GRID_X holds the row and GRID_Y the column. ReadSavedGame reads them the same way round,
        // so changing one side alone would transpose every kept board.
        entries[BallKey(i, PrefKeys::GRID_X)] = ball.cell.row;
        entries[BallKey(i, PrefKeys::GRID_Y)] = ball.cell.column;
        entries[BallKey(i, PrefKeys::COLOR)] = ball.color;
        // The flag is stored as text, and the reader takes only the exact word "True" as set.
        entries[BallKey(i, PrefKeys::FLAG)] = std::string(ball.flag ? "True" : "False");
        entries[BallKey(i, PrefKeys::IS_SHAPE)] = ball.shapeBall ? 1 : 0;
    }
    entries[PrefKeys::BALLS_LENGTH] = static_cast<int>(record.balls.size());
    // Without a shape no shape entry is made, not even a count of 0, so writing these entries does
    // not overwrite a stored shape.
    if (record.shape) {
        entries.merge(EntriesOf(*record.shape));
    }
    return entries;
}

StoredValues EntriesOf(const SavedShape& shape) {
    StoredValues entries;
    for (int i = 0; i < static_cast<int>(shape.balls.size()); ++i) {
        const SavedShapeBall& ball = shape.balls[i];
        entries[ShapeKey(i, PrefKeys::POS_X)] = ball.x;
        entries[ShapeKey(i, PrefKeys::POS_Y)] = ball.y;
        entries[ShapeKey(i, PrefKeys::COLOR)] = ball.color;
        // The kind is written along with the balls, so a shape without balls yields only a count
        // of 0, which ReadSavedShape takes as no shape, not as damage.
        entries[PrefKeys::SHAPE] = shape.kind;
    }
    entries[PrefKeys::SHAPE_BALLS_LENGTH] = static_cast<int>(shape.balls.size());
    return entries;
}

// The counts must be those the game was last stored with, since keys are built for indices below
// them only. The flag, the state, the bar count and the shape's kind are not listed.
std::vector<std::string> DiscardedKeys(int balls, int shapeBalls) {
    std::vector<std::string> keys = {PrefKeys::CURRENT_SCORE, PrefKeys::BALLS_LENGTH};
    for (int i = 0; i < balls; ++i) {
        for (const char* suffix :
             {PrefKeys::GRID_X, PrefKeys::GRID_Y, PrefKeys::COLOR, PrefKeys::IS_SHAPE}) {
            keys.push_back(BallKey(i, suffix));
        }
    }
    keys.push_back(PrefKeys::SHAPE_BALLS_LENGTH);
    for (int i = 0; i < shapeBalls; ++i) {
        for (const char* suffix : {PrefKeys::POS_X, PrefKeys::POS_Y, PrefKeys::COLOR}) {
            keys.push_back(ShapeKey(i, suffix));
        }
    }
    return keys;
}

SavedGame SavedBoard(const Board& board) {
    SavedGame record;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (const std::optional<Colour> colour = board.At(row, column)) {
                record.balls.push_back({{row, column}, CodeOf(*colour), false, false});
            }
        }
    }
    return record;
}

SavedShape SpawnedShape(ShapeKind kind, const std::vector<Colour>& colours) {
    SavedShape shape{CodeOf(kind), {}};
    // Surplus colours are ignored and missing ones shorten the shape. A triple given two colours
    // gets two balls, which ReadSavedShape would refuse because the count differs from the kind's
    // three.
    const int count = std::min(FootprintOf(kind).count, static_cast<int>(colours.size()));
    for (int k = 0; k < count; ++k) {
        const CanvasPoint place = SpawnPlace(kind, k);
        shape.balls.push_back({place.x, place.y, CodeOf(colours[k])});
    }
    return shape;
}

int StoredCount(const StoredValues& values, const std::string& key, std::string& warning) {
    // A value of another type counts as 0 here and brings no warning; only a number out of range
    // does.
    const int stored = Read(values, key, 0);
    // The limit holds on both sides because a count may be negative, as a bar below zero is.
    const int count = std::clamp(stored, -Config::MAX_STORED_COUNT, Config::MAX_STORED_COUNT);
    warning.clear();
    if (count != stored) {
        warning = "Stored " + key + " " + std::to_string(stored) + " is out of range; " +
                  std::to_string(count) + " is used";
    }
    return count;
}

ReadGame ReadSavedGame(const StoredValues& values, const Board& board) {
    ReadGame game;
    // StoredCount leaves its warning empty when nothing was changed, so its result can be passed
    // here without a test.
    auto note = [&game](const std::string& warning) {
        if (!warning.empty()) {
            game.warnings.push_back(warning);
        }
    };
    game.forbidden = Read(values, PrefKeys::FORBIDDEN_MOVE, 0) == 1;
    std::string warning;
    game.score = StoredCount(values, PrefKeys::CURRENT_SCORE, warning);
    note(warning);
    game.bar = StoredCount(values, PrefKeys::BAR_COUNT, warning);
    note(warning);

    int records = Read(values, PrefKeys::BALLS_LENGTH, 0);
    // Bounding the count keeps a damaged number from driving a huge loop. A negative count becomes
    // 0; one too large still lets the first records be read.
    if (records < 0 || records > kMaxBallRecords) {
        note("Saved game: " + std::to_string(records) +
             " ball records is more than a board holds; reading at most " +
             std::to_string(kMaxBallRecords));
        records = std::clamp(records, 0, kMaxBallRecords);
    }
    // This copy starts with the cells already taken and gains each accepted ball, so of two
    // records that name the same cell the first wins.
    Board taken = board;
    for (int i = 0; i < records; ++i) {
        const auto row = Required<int>(values, BallKey(i, PrefKeys::GRID_X));
        const auto column = Required<int>(values, BallKey(i, PrefKeys::GRID_Y));
        const auto color = Required<int>(values, BallKey(i, PrefKeys::COLOR));
        // An absent mark reads as -1, which keeps it apart from a stored 0. With no mark, row 0
        // and column 0 mean a shape ball; with a mark of 0, the same cell is a real ball in the
        // top left corner.
        const auto isShape = Stored<int>(values, BallKey(i, PrefKeys::IS_SHAPE), -1);
        if (!row || !column || !color || !isShape) {
            note("Saved game: ball record " + std::to_string(i) +
                 " lacks its row, column or colour, or holds a value that is not a number; "
                 "skipped");
            continue;
        }
        // Records written before the shape mark existed tell shape balls by their cell.
        const bool shapeBall = *isShape == -1 ? (*row == 0 && *column == 0) : *isShape == 1;
        // Skipped without a warning, since the waiting shape has records of its own that
        // ReadSavedShape reads.
        if (shapeBall) {
            continue;
        }
        // This must come before the cell is looked up and filled below, which needs a position on
        // the board and a known colour.
        if (!Board::Inside(*row, *column) || !ColourOf(*color)) {
            note("Saved game: ball record " + std::to_string(i) +
                 " lies outside the board or has no colour; skipped");
            continue;
        }
        if (taken.Full(*row, *column)) {
            note("Saved game: ball record " + std::to_string(i) +
                 " names a cell that is already taken; skipped");
            continue;
        }
        taken.Put({*row, *column}, *ColourOf(*color));
        // A missing or mistyped flag reads as not set and does not cost the ball its place.
        const bool flag = Read<std::string>(values, BallKey(i, PrefKeys::FLAG), "") == "True";
        game.balls.push_back({{*row, *column}, *color, flag, false});
    }
    // Balls at rest stand on the bottom row or on one another: a record with a ball over an
    // empty cell (damaged, or written by hand) would leave it hanging in the air for good.
    Board own;
    for (const SavedBall& ball : game.balls) {
        own.Put(ball.cell, *ColourOf(ball.color));
    }
    const std::vector<Fall> falls = ApplyGravity(own);
    // Each fall is matched to a ball by its starting cell, so the lower ball of a column has to
    // come first. With balls in rows 7 and 8 over an empty row 9, 8 moves to 9 and then 7 to 8;
    // the other way round, two balls would stand in row 8 and the second fall could move the wrong
    // one.
    for (const Fall& fall : falls) {
        for (SavedBall& ball : game.balls) {
            if (ball.cell == fall.from) {
                ball.cell = fall.to;
                break;
            }
        }
    }
    if (!falls.empty()) {
        note("Saved game: " + std::to_string(falls.size()) +
             " balls stood over empty cells; they are put where they fall");
    }
    // The code is passed on as stored, without a check that it names a state; an absent one gives
    // 0, the code of None.
    game.state = Read(values, PrefKeys::STATE, 0);
    return game;
}

std::optional<SavedShape> ReadSavedShape(const StoredValues& values, bool& damaged) {
    damaged = false;
    const int count = Read(values, PrefKeys::SHAPE_BALLS_LENGTH, 0);
    // A count outside 1 to 3 means that no shape is kept, so `damaged` stays false; from here on,
    // each failure sets it.
    if (count < 1 || count > 3) {
        return std::nullopt;
    }
    const auto code = Required<int>(values, PrefKeys::SHAPE);
    const std::optional<ShapeKind> kind = code ? ShapeKindOf(*code) : std::nullopt;
    // The stand-by kind only gives `layout` a value: with no kind, `valid` is false from the start
    // and the layout is not consulted.
    const ShapeKind layout = kind.value_or(ShapeKind::DoubleHorizontal);
    SavedShape shape{code.value_or(0), {}};
    // The count must be the kind's own: code 3, a triple, with a count of 2 is damaged before any
    // ball is read.
    bool valid = kind && FootprintOf(layout).count == count;
    std::vector<CanvasPoint> places;
    for (int i = 0; i < count && valid; ++i) {
        const auto x = Required<float>(values, ShapeKey(i, PrefKeys::POS_X));
        const auto y = Required<float>(values, ShapeKey(i, PrefKeys::POS_Y));
        const auto color = Required<int>(values, ShapeKey(i, PrefKeys::COLOR));
        // The order matters: each value is tested for presence before it is used. A known colour
        // that is not ordinary also makes the shape damaged, and the loop ends at the first bad
        // ball.
        valid = x && y && color && ColourOf(*color) && IsOrdinary(*ColourOf(*color));
        if (valid) {
            shape.balls.push_back({*x, *y, *color});
            // The places stay in the kind's ball order, because OutOfLayout compares them with the
            // layout ball by ball.
            places.push_back({*x, *y});
        }
    }
    // Every ball waits above a column, in the kind's layout moved by whole columns: the
    // dragging and the release rely on it, or a ball could leave the board.
    valid = valid && !OutOfLayout(layout, places);
    if (!valid) {
        damaged = true;
        return std::nullopt;
    }
    return shape;
}

}  // namespace game
