// The rules on their own: boards written as text rows (the last row given is row 9), an action,
// and the rows it leaves. No screen, no objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Matching.h"
#include "game/Placement.h"
#include "game/PowerUps.h"
#include "game/SavedGame.h"
#include "game/Scoring.h"
#include "game/ShapeKind.h"

namespace {

using game::Board;
using game::Cell;
using game::Colour;
using game::ShapeKind;
using Rows = std::vector<std::string>;

// A refused layout is reported but does not stop the test: the caller goes on with an empty board,
// so an empty optional is never dereferenced. EXPECT is needed here because gtest's ASSERT macros
// return without a value and would not compile in a function that returns a Board.
Board Make(const Rows& rows) {
    const std::optional<Board> board = Board::FromRows(rows);
    EXPECT_TRUE(board) << "a board of text rows";
    return board.value_or(Board{});
}

// The last rows of the board, as many as `like` holds, to compare with a short layout.
Rows Bottom(const Board& board, const Rows& like) {
    // Layouts are lined up with the floor, so a two-row layout is compared with rows 8 and 9.
    // `like` must not hold more rows than the board, or the start iterator would fall before the
    // beginning.
    const Rows all = board.Rows();
    return Rows(all.end() - static_cast<long>(like.size()), all.end());
}

// Takes the board by value, so the caller's board keeps its balls and can serve the next
// selection. Nothing falls afterwards: cleared cells show as gaps in the returned rows.
Rows Without(Board board, const std::vector<Cell>& cells) {
    for (Cell cell : cells) {
        board.Clear(cell);
    }
    return board.Rows();
}

// The shape's balls in the order a release lets them fall: lower balls first.
std::vector<game::Falling> ShapeAt(ShapeKind kind, int leftColumn, const std::string& colours) {
    const game::Footprint& footprint = game::FootprintOf(kind);
    std::vector<game::Falling> balls;
    // `k` is the ball's index in the footprint, not its place in the fall order, so colours[k]
    // stays with its ball whatever falls first. For the vertical pair "RY", ball 0 (R) is the
    // upper one and ball 1 (Y) the lower.
    for (int k : game::FallOrder(kind)) {
        // `colours` needs a known colour letter for each ball of the shape, as the optional is
        // dereferenced unchecked.
        balls.push_back(
            {leftColumn + footprint.balls[k].column, *game::ColourOfLetter(colours[k])});
    }
    return balls;
}

TEST(GameModelTest, BoardRowsReadBackAndBadRowsAreRefused) {
    const Rows rows = {"K.......", "..RR.Y..", "RYPBGK.."};
    const Board board = Make(rows);
    // Fewer than ten rows are accepted and placed at the bottom, with the rows above them left
    // empty, which is why row 0 reads back as dots.
    EXPECT_EQ(Bottom(board, rows), rows);
    EXPECT_EQ(board.Rows()[0], "........");
    // At takes the row first, then the column: (9, 5) is the K of the last text row and (8, 2) the
    // first R of the one above it.
    EXPECT_EQ(board.At(9, 5), Colour::Black);
    EXPECT_EQ(board.At(8, 2), Colour::Red);
    // In turn: a row too short, a row too long, a letter that is no colour, and one row more than
    // the board's ten.
    for (const Rows& bad :
         {Rows{"RR"}, Rows{"RRRRRRRRR"}, Rows{"...X...."}, Rows(11, "........")}) {
        EXPECT_FALSE(Board::FromRows(bad)) << bad.front();
    }
}

TEST(GameModelTest, DropFillsTheLowestFreeCellsOrNothing) {
    struct Case {
        const char* name;
        Rows before;
        ShapeKind kind;
        int column;
        std::string colours;
        Rows after;  // empty: refused, the board unchanged
    };
    // In a triple, balls 0 and 1 share a column, upper first, and ball 2 stands alone beside them:
    // to the right in TripleLeft, to the left in TripleRight. With TripleLeft at column 6 and
    // "RYP", Y lands on the B in row 8, R above it in row 7, and P reaches row 9 of the empty
    // column 7.
    const Case cases[] = {
        {"a pair side by side on an empty board",
         {"........"},
         ShapeKind::DoubleHorizontal,
         3,
         "RY",
         {"...RY..."}},
        {"a vertical pair keeps its order",
         {"........", "........"},
         ShapeKind::DoubleVertical,
         0,
         "RY",
         {"R.......", "Y......."}},
        {"a single ball on a stack of four",
         {"........", "...Y....", "...Y....", "...Y....", "...Y...."},
         ShapeKind::Single,
         3,
         "G",
         {"...G....", "...Y....", "...Y....", "...Y....", "...Y...."}},
        {"a triple left over uneven columns",
         {"........", "........", "......B."},
         ShapeKind::TripleLeft,
         6,
         "RYP",
         {"......R.", "......Y.", "......BP"}},
        {"a triple right at the left edge",
         {"........", "........"},
         ShapeKind::TripleRight,
         0,
         "RYP",
         {".R......", "PY......"}},
        {"no room for the top ball", Rows(9, "...B...."), ShapeKind::DoubleVertical, 3, "RY", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = Make(c.before);
        // Drop works on the board in place, so a copy is kept to show that a refusal leaves no
        // ball behind. With nine balls in column 3, the lower ball of the pair would still find
        // row 0 free but the upper one would not, and neither may stay.
        const Board before = board;
        const auto cells = game::Drop(board, ShapeAt(c.kind, c.column, c.colours));
        if (c.after.empty()) {
            EXPECT_FALSE(cells);
            EXPECT_EQ(board, before);
        } else {
            // The cells are optional, and a refusal where a landing was expected ends the test
            // here instead of comparing rows that never changed.
            ASSERT_TRUE(cells);
            EXPECT_EQ(Bottom(board, c.after), c.after);
        }
    }
}

TEST(GameModelTest, FitAndForbiddenPlacesFollowTheFreeTopCellsOfEachColumn) {
    struct Case {
        const char* name;
        Rows top;  // rows 0 and 1
        ShapeKind kind;
        int column;
        bool fits;
    };
    // `column` is the shape's left column. TripleLeft at 3 has its pair over column 3 and its lone
    // ball over column 4, so a ball in row 1 of column 4 is no obstacle. TripleRight at 3 has the
    // pair over column 4, and the same ball blocks it.
    const Case cases[] = {
        {"a vertical pair needs two free top cells",
         {"........", "...R...."},
         ShapeKind::DoubleVertical,
         3,
         false},
        {"a single ball needs one", {"........", "...R...."}, ShapeKind::Single, 3, true},
        {"a triple's lone ball needs only the top cell",
         {"........", "....R..."},
         ShapeKind::TripleLeft,
         3,
         true},
        {"a full top cell under the lone ball",
         {"....R...", "........"},
         ShapeKind::TripleLeft,
         3,
         false},
        {"a triple right's pair needs two",
         {"........", "....R..."},
         ShapeKind::TripleRight,
         3,
         false},
        {"a double horizontal needs both top cells",
         {"....R...", "........"},
         ShapeKind::DoubleHorizontal,
         3,
         false},
        {"off the right edge", {"........", "........"}, ShapeKind::DoubleHorizontal, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = c.top;
        // The empty rows are added below the two given ones. Without them Make would put the
        // layout on rows 8 and 9, and the top of the board would be free in every case.
        rows.resize(10, "........");
        const Board board = Make(rows);
        EXPECT_EQ(game::Fits(board, c.kind, c.column), c.fits);
        // A shape hanging over the right edge is asked of Fits alone, because Forbidden is given a
        // column for each ball and one of these would be column 8. DoubleHorizontal at 7 is two
        // wide, and 7 + 2 is more than 8.
        if (c.column + game::FootprintOf(c.kind).Width() <= game::kColumns) {
            std::vector<std::optional<int>> columns;
            const game::Footprint& footprint = game::FootprintOf(c.kind);
            for (int k = 0; k < footprint.count; ++k) {
                columns.push_back(c.column + footprint.balls[k].column);
            }
            // For a shape wholly over the board the two functions must be exact opposites.
            // Changing the rule in just one of them breaks this line.
            EXPECT_EQ(game::Forbidden(board, c.kind, columns), !c.fits);
        }
    }
    // A ball over no column forbids nothing.
    const std::vector<std::optional<int>> nowhere = {std::nullopt};
    // Even a full board forbids nothing while the ball is over no column, so the empty optional
    // has to be passed over before the board is looked at.
    EXPECT_FALSE(game::Forbidden(Make(Rows(10, "RRRRRRRR")), ShapeKind::Single, nowhere));
}

TEST(GameModelTest, TheGameEndsWhenANewShapeFitsNowhere) {
    struct Case {
        Rows top;  // rows 0 and 1
        ShapeKind kind;
        bool fits;
    };
    // A shape fits if at least one left column takes it. With "RR..RRRR" over "RRR.RRRR", column 3
    // has both top cells free for TripleRight's pair and column 2 its top cell for the lone ball.
    // With the second row "RR.RRRRR" the free cells are the wrong way round, and no other column
    // helps. The last case shows that free cells under a full top row do not count.
    const Case cases[] = {
        {{"RRRRRRR.", "........"}, ShapeKind::Single, true},
        {{"RRRRRRR.", "........"}, ShapeKind::DoubleVertical, true},
        {{"RRRRRRR.", "........"}, ShapeKind::DoubleHorizontal, false},
        {{"RRRRRRR.", "........"}, ShapeKind::TripleLeft, false},
        {{"RRRRRRR.", ".......R"}, ShapeKind::DoubleVertical, false},
        {{"RR..RRRR", "RRR.RRRR"}, ShapeKind::TripleRight, true},
        {{"RR..RRRR", "RR.RRRRR"}, ShapeKind::TripleRight, false},
        {{"RRRRRRRR", "........"}, ShapeKind::Single, false},
    };
    for (const Case& c : cases) {
        // The cases have no names, so a failure is traced by its two rows and the number of its
        // kind.
        SCOPED_TRACE(c.top[0] + " / " + c.top[1] + ", kind " +
                     std::to_string(game::CodeOf(c.kind)));
        Rows rows = c.top;
        rows.resize(10, "........");
        EXPECT_EQ(game::FitsAnywhere(Make(rows), c.kind), c.fits);
    }
}

TEST(GameModelTest, TheShapesEdgesPutItIntoTheOuterColumns) {
    struct Case {
        ShapeKind kind;
        std::vector<int> left, right;
    };
    // Each list holds one column per ball, in footprint order: the column that ball is over when
    // the whole shape is pushed against that edge. TripleLeft at the right edge puts its pair in
    // column 6, not 7, because its lone ball needs column 7.
    const Case cases[] = {
        {ShapeKind::DoubleHorizontal, {0, 1}, {6, 7}},
        {ShapeKind::DoubleVertical, {0, 0}, {7, 7}},
        {ShapeKind::Single, {0}, {7}},
        {ShapeKind::TripleLeft, {0, 0, 1}, {6, 6, 7}},
        {ShapeKind::TripleRight, {1, 1, 0}, {7, 7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::CodeOf(c.kind));
        // The footprint's count drives the loop, so both lists of a case must hold at least that
        // many columns.
        for (int k = 0; k < game::FootprintOf(c.kind).count; ++k) {
            EXPECT_EQ(game::LeftEdgeColumn(c.kind, k), c.left[k]);
            EXPECT_EQ(game::RightEdgeColumn(c.kind, k), c.right[k]);
        }
    }
}

TEST(GameModelTest, GroupsAreFoundFromTheBallsInTheOrderTheyCameToRest) {
    const Board board = Make({
        "K.......",
        "KYYY....",
        "RRRRY...",
        "RBBBBKK.",
    });
    // Row-major starts find the red group first.
    std::vector<Cell> rowMajor;
    // All 80 cells serve as starts, empty ones too, so many starts lie in the same group. It must
    // still be reported only once.
    for (int r = 0; r < game::kRows; ++r) {
        for (int c = 0; c < game::kColumns; ++c) {
            rowMajor.push_back({r, c});
        }
    }
    auto groups = game::FindGroups(board, rowMajor);
    // The yellow at (8, 4) touches (7, 3) only at a corner, so the yellows stay three and fall
    // short of a group. The five reds and the four blues remain.
    ASSERT_EQ(groups.size(), 2u) << "three yellows, black balls and the lone ones make none";
    // From (8, 0): itself, then its upper, left, right and lower neighbours' groups in turn.
    EXPECT_EQ(groups[0], (std::vector<Cell>{{8, 0}, {8, 1}, {8, 2}, {8, 3}, {9, 0}}));
    // The blue group is second because its first cell, (9, 1), comes after (8, 0) in row-major
    // order.
    EXPECT_EQ(groups[1].size(), 4u);
    // A blue ball that landed first makes the blue group the one that explodes.
    groups = game::FindGroups(board, std::vector<Cell>{{9, 4}, {8, 0}});
    ASSERT_EQ(groups.size(), 2u);
    // A group begins with the ball the search started from, here the blue one at (9, 4), and
    // groups keep the order of their starts.
    EXPECT_EQ(groups[0].front(), (Cell{9, 4}));
    EXPECT_EQ(game::GroupOf(board, {9, 5}).size(), 0u) << "black balls form no group";
    EXPECT_EQ(game::GroupOf(board, {0, 0}).size(), 0u) << "an empty cell forms no group";
}

TEST(GameModelTest, GravityLetsEveryBallAboveAGapFallInOrder) {
    struct Case {
        const char* name;
        Rows before, after;
        int falls;
    };
    // `falls` counts the balls that move, not the rows they cross. In the second case R goes from
    // row 6 to 8 and Y from row 8 to 9, which makes two falls.
    const Case cases[] = {
        {"a settled board stays", {"..R.....", "..YB...."}, {"..R.....", "..YB...."}, 0},
        {"a column with two gaps closes up",
         {"R.......", "........", "Y.......", "........"},
         {"........", "........", "R.......", "Y......."},
         2},
        {"black balls fall too",
         {".K.Y....", "....G...", "........"},
         {"........", "........", ".K.YG..."},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = Make(c.before);
        EXPECT_EQ(static_cast<int>(game::ApplyGravity(board).size()), c.falls);
        EXPECT_EQ(Bottom(board, c.after), c.after);
    }
    // From the bottom row up: the lower ball of a column falls first and the upper lands on it.
    Board board = Make({"R.......", "Y.......", "........", "........"});
    const auto falls = game::ApplyGravity(board);
    // The order matters to whoever plays the falls back: Y must leave row 7 for row 9 before R can
    // be given row 8. Sizes are asserted first because the entries are then read by index.
    ASSERT_EQ(falls.size(), 2u);
    EXPECT_EQ(falls[0].from, (Cell{7, 0}));
    EXPECT_EQ(falls[0].to, (Cell{9, 0}));
    EXPECT_EQ(falls[1].to, (Cell{8, 0}));
}

TEST(GameModelTest, PowerUpsAndTheBarsBlackBallsSelectTheirBalls) {
    const Rows rows = {
        "....K...", "...RRY..", "..BRGG..", ".KYYRRK.", "GRPBKRRK",
    };
    const Board board = Make(rows);
    struct Case {
        const char* name;
        std::vector<Cell> selected;
        Rows after;  // the last five rows
    };
    // Selecting takes nothing off: the functions return cells of an unchanged board, and Without
    // clears them for the comparison. Red wins the third case with eight balls, ahead of three
    // yellow, three green and two blue.
    const Case cases[] = {
        {"two bottom rows",
         game::TwoBottomRows(board),
         {"....K...", "...RRY..", "..BRGG..", "........", "........"}},
        {"every black ball",
         game::BlackBalls(board),
         {"........", "...RRY..", "..BRGG..", "..YYRR..", "GRPB.RR."}},
        {"the most frequent colour (red)",
         game::MostFrequentColour(board),
         {"....K...", ".....Y..", "..B.GG..", ".KYY..K.", "G.PBK..K"}},
        {"black balls on the bottom row",
         game::BlackBallsOnBottomRow(board),
         {"....K...", "...RRY..", "..BRGG..", ".KYYRRK.", "GRPB.RR."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rows after = Without(board, c.selected);
        // Compared without gravity, so a ball above a cleared cell still hangs where it was.
        EXPECT_EQ(Rows(after.end() - 5, after.end()), c.after);
    }
    // The two bottom rows are listed row 9 first, each from the left.
    EXPECT_EQ(game::TwoBottomRows(board).front(), (Cell{9, 0}));
    // Row 9 is full and gives entries 0 to 7, so entry 8 is the first from row 8. It is (8, 1) and
    // not (8, 0) because empty cells are not listed.
    EXPECT_EQ(game::TwoBottomRows(board)[8], (Cell{8, 1}));
    // A tie between colours goes to the lower code: red before yellow.
    EXPECT_EQ(game::MostFrequentColour(Make({"YYRR...."})).front(), (Cell{9, 2}));
    // Black does not compete as a colour. With only black balls on the board the selection is
    // empty, and callers must be ready for that.
    EXPECT_TRUE(game::MostFrequentColour(Make({"KK......"})).empty());
}

TEST(GameModelTest, TheBlackBallDropsOnTheFirstStackWithRoomFromTheDrawnColumn) {
    struct Case {
        const char* name;
        Rows rows;
        int start;
        std::optional<int> column;
    };
    // An empty column is not a stack and is passed over. From column 4 the search finds 4 to 7
    // empty, wraps round, and takes column 0 before it would reach the R in column 3. No value
    // means no column has both a ball and a free cell.
    const Case cases[] = {
        {"the drawn column itself", {"...R.R.."}, 3, 3},
        {"on from there, round the board", {"R..R...."}, 4, 0},
        {"an empty board has no stack", {"........"}, 2, std::nullopt},
        {"a full column has no room", Rows(10, "R......."), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::BlackBallColumn(Make(c.rows), c.start), c.column);
    }
}

TEST(GameModelTest, ExplosionsScoreAndLowerTheBar) {
    struct Case {
        int bar, combo, exploding;
        int barAfter;
        bool holdsDisplay;
    };
    // The first explosion of a turn takes off its balls and a further 10: 20 - 4 - 10 = 6. For a
    // bar of 2 the same sum is -12, and the bar goes to its start at -10. From the second combo on
    // only the balls are taken off, 20 - 4 = 16, and -5 - 6 = -11 is held at -10.
    const Case cases[] = {
        {20, 1, 4, 6, true},     // the turn's own step is taken back too
        {2, 1, 4, -10, false},   // below zero: back to the start
        {20, 2, 4, 16, false},   // in a chain only the balls count
        {-5, 3, 6, -10, false},  // never below the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        const game::BarChange change = game::BarAfterExplosion(c.bar, c.combo, c.exploding);
        EXPECT_EQ(change.bar, c.barAfter);
        EXPECT_EQ(change.holdsDisplay, c.holdsDisplay);
    }
    EXPECT_EQ(game::ExplosionPoints(3, 5), 390);
    // Not a plain subtraction: 25 loses 10 and becomes 15, while 20 drops straight to 0.
    EXPECT_EQ(game::BarAfterEmptySelection(25), 15);
    EXPECT_EQ(game::BarAfterEmptySelection(20), 0);
    // One gold for each full hundred points, with the rest dropped: 1999 gives 19, not 20.
    EXPECT_EQ(game::GoldFor(1999), 19);
}

}  // namespace

namespace {

using game::StoredValues;

TEST(SavedGameRecordTest, AKeptGameReadsBackAsItWasWritten) {
    // Balls are recorded row by row from the top, each row from the left: K is record 0, then R, Y
    // and G. The indices in the keys below rest on that order.
    game::SavedGame kept = game::SavedBoard(Make({"K.......", "RY...G.."}));
    kept.score = 494;
    kept.bar = 14;
    kept.state = game::CodeOf(game::TurnState::Traversing);
    kept.forbidden = true;
    kept.shape =
        game::SpawnedShape(ShapeKind::TripleLeft, {Colour::Red, Colour::Blue, Colour::Green});
    const StoredValues entries = game::EntriesOf(kept);
    // The keys every kept game has had.
    EXPECT_EQ(entries.at("balls.arr.Length"), game::StoredValue(4));
    // In these records gridX holds the row and gridY the column: K lies in row 8, and G, record 3,
    // in column 5. Swapping them to suit their names would misread games already kept.
    EXPECT_EQ(entries.at("balls.arr_0_gridX"), game::StoredValue(8));
    EXPECT_EQ(entries.at("balls.arr_0_color"), game::StoredValue(5));
    EXPECT_EQ(entries.at("balls.arr_3_gridY"), game::StoredValue(5));
    // The type is part of the record: the flag is kept as text, the positions as floats and the
    // grid places as whole numbers.
    EXPECT_EQ(entries.at("balls.arr_1_flag"), game::StoredValue(std::string("False")));
    EXPECT_EQ(entries.at("currentShapeBalls_0_posY"), game::StoredValue(427.0f));
    EXPECT_EQ(entries.at("currentShapeBalls_2_posX"), game::StoredValue(44.0f));
    EXPECT_EQ(entries.at("toHome"), game::StoredValue(1));

    const game::ReadGame read = game::ReadSavedGame(entries, Board{});
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_TRUE(read.forbidden);
    EXPECT_EQ(read.score, 494);
    EXPECT_EQ(read.bar, 14);
    // The literal pins the stored number of Traversing, so renumbering the states fails here even
    // though writing and reading would still agree with each other.
    EXPECT_EQ(read.state, 1);
    ASSERT_EQ(read.balls.size(), 4u);
    EXPECT_EQ(read.balls[2].cell, (Cell{9, 1}));
    EXPECT_EQ(read.balls[2].color, 1);
    // Starts as true to prove that a good shape sets it to false, rather than leaving the caller's
    // value alone.
    bool damaged = true;
    const auto shape = game::ReadSavedShape(entries, damaged);
    EXPECT_FALSE(damaged);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->kind, 3);
    EXPECT_EQ(shape->balls[1].color, 3);
}

TEST(SavedGameRecordTest, DamagedBallRecordsAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        StoredValues changes;
        std::size_t balls;  // of two written
        const char* warning;
    };
    // The two balls are written as records 0 and 1, at (9, 0) and (9, 1). A value of the wrong
    // type counts as missing, as with the text "9". Moving record 1 to column 0 makes it clash
    // with record 0, and the earlier one stays. A record marked as the shape's is left out
    // silently, which is no damage. A ball over empty cells is kept, but with a warning.
    const Case cases[] = {
        {"a record without its row", {{"balls.arr_0_gridX", std::string("9")}}, 1, "lacks its row"},
        {"a row off the board", {{"balls.arr_0_gridX", 10}}, 1, "outside the board"},
        {"a colour beyond black", {{"balls.arr_1_color", 6}}, 1, "has no colour"},
        {"a cell taken twice", {{"balls.arr_1_gridY", 0}}, 1, "already taken"},
        {"more records than a board holds", {{"balls.arr.Length", 84}}, 2, "more than a board"},
        {"a shape ball's record", {{"balls.arr_1_shape", 1}}, 1, nullptr},
        {"an old record in the shape's cell, over an empty column",
         {{"balls.arr_0_gridX", 0}, {"balls.arr_0_shape", -7}},
         2,
         "over empty cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredValues entries = game::EntriesOf(game::SavedBoard(Make({"RY......"})));
        // Changes overwrite single entries of a good record, so each case differs from it only in
        // what it names.
        for (const auto& [key, value] : c.changes) {
            entries[key] = value;
        }
        const game::ReadGame read = game::ReadSavedGame(entries, Board{});
        EXPECT_EQ(read.balls.size(), c.balls);
        if (c.warning) {
            // The first says what is wrong (beyond the board's count, each missing record too).
            ASSERT_FALSE(read.warnings.empty());
            EXPECT_NE(read.warnings[0].find(c.warning), std::string::npos) << read.warnings[0];
        } else {
            EXPECT_TRUE(read.warnings.empty());
        }
    }
    // Before the shape mark, a record in row 0, column 0 was the shape's.
    StoredValues old = game::EntriesOf(game::SavedBoard(Make(Rows(10, "R......."))));
    // The ten balls fill column 0, so record 0 is the one in row 0. Without its mark it is taken
    // for the shape's ball, and nine are left for the board.
    old.erase("balls.arr_0_shape");
    EXPECT_EQ(game::ReadSavedGame(old, Board{}).balls.size(), 9u);
}

TEST(SavedGameRecordTest, AKeptShapeOutOfItsLayoutIsDamaged) {
    struct Case {
        const char* name;
        StoredValues changes;
        bool damaged;
    };
    // Columns stand 90 apart, at 44, 134, 224 and so on. Balls at 134 and 224 are therefore
    // neighbours over real columns, while -40 lies over none, the nearest place being -46. Moving
    // only ball 1 to 224 breaks the distance between the two. The last cases keep the places and
    // spoil the colour or the kind.
    const Case cases[] = {
        {"moved by whole columns",
         {{"currentShapeBalls_0_posX", 134.0f}, {"currentShapeBalls_1_posX", 224.0f}},
         false},
        {"between two columns", {{"currentShapeBalls_0_posX", -40.0f}}, true},
        {"its balls apart", {{"currentShapeBalls_1_posX", 224.0f}}, true},
        {"at another height", {{"currentShapeBalls_1_posY", 300.0f}}, true},
        {"a black ball", {{"currentShapeBalls_1_color", 5}}, true},
        {"a kind of three balls", {{"shape", 3}}, true},
        {"no kind", {{"shape", std::string("0")}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredValues entries = game::EntriesOf(
            game::SpawnedShape(ShapeKind::DoubleHorizontal, {Colour::Red, Colour::Yellow}));
        for (const auto& [key, value] : c.changes) {
            entries[key] = value;
        }
        bool damaged = false;
        // A damaged shape must come back as no shape at all, never as a partly read one.
        EXPECT_EQ(game::ReadSavedShape(entries, damaged).has_value(), !c.damaged);
        EXPECT_EQ(damaged, c.damaged);
    }
    // Nothing kept and something damaged both return no shape, and only this flag tells them
    // apart. It starts as true so that the call has to clear it.
    bool damaged = true;
    EXPECT_FALSE(game::ReadSavedShape({}, damaged)) << "no shape kept";
    EXPECT_FALSE(damaged);
}

}  // namespace
