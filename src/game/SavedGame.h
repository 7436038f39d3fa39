#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "conf/Config.h"
#include "game/Board.h"
#include "game/ShapeKind.h"
#include "game/TurnState.h"

namespace game {

// The kept game in the preference store, under the keys it has always had (conf::PrefKeys), so
// that every game kept by an earlier version still loads.

using StoredValue = std::variant<int, float, std::string>;
using StoredValues = std::map<std::string, StoredValue>;

// A ball of the board; a record marked as a shape ball is written but never read back as one.
struct SavedBall {
    Cell cell;
    int color = 0;
    bool flag = false;
    bool shapeBall = false;
};

// A ball of the waiting shape, at its place above the board.
struct SavedShapeBall {
    float x = 0;
    float y = 0;
    int color = 0;
};

struct SavedShape {
    int kind = 0;
    std::vector<SavedShapeBall> balls;
};

struct SavedGame {
    bool forbidden = false;
    int score = 0;
    int state = CodeOf(TurnState::Interacting);
    int bar = conf::Config::INITIAL_BAR_COUNT;
    std::vector<SavedBall> balls;
    // None: the record's shape part is left as it is.
    std::optional<SavedShape> shape;
};

// The store entries that hold the record (with the mark that a game is kept), and those of its
// shape part alone.
StoredValues EntriesOf(const SavedGame& record);
StoredValues EntriesOf(const SavedShape& shape);

// The keys that a finished game deletes: the score, the counts, and the records of `balls` board
// balls and `shapeBalls` shape balls, as the game has always deleted them.
std::vector<std::string> DiscardedKeys(int balls, int shapeBalls);

// A game kept over `board`, waiting for the player with score 0 and an empty bar, its balls in
// the order of the rows from the top; without a shape, so that a new one comes.
SavedGame SavedBoard(const Board& board);
// The waiting shape of `kind` where a new shape waits, one colour for each ball.
SavedShape SpawnedShape(ShapeKind kind, const std::vector<Colour>& colours);

// A kept game as read back: what a damaged record lacks is left out, each with a warning.
struct ReadGame {
    bool forbidden = false;
    int score = 0;
    int bar = 0;
    int state = 0;
    std::vector<SavedBall> balls;
    std::vector<std::string> warnings;
};
// `board` holds the cells already taken, which a record cannot take again.
ReadGame ReadSavedGame(const StoredValues& values, const Board& board);

// The kept waiting shape, when its record is whole and stands in its kind's layout over the
// columns; none when there is none or it is damaged (`damaged` then says so).
std::optional<SavedShape> ReadSavedShape(const StoredValues& values, bool& damaged);

// A stored count (score, bar count, gold, games played) brought within MAX_STORED_COUNT of zero:
// a damaged or hand-edited store must not make the game's sums overflow. `warning` says when
// it was.
int StoredCount(const StoredValues& values, const std::string& key, std::string& warning);

}  // namespace game
