// The game as a value: rows before, a move, and the rows, sums and effects after, with no screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "game/Game.h"

namespace {

using game::Game;
using game::Move;
using game::Shape;
using game::ShapeKind;
using game::Step;
using Rows = std::vector<std::string>;

Shape ShapeOf(ShapeKind kind, const std::string& colours) {
    Shape shape{kind, 3, {}};
    for (char letter : colours) {
        shape.colours.push_back(*game::ColourOfLetter(letter));
    }
    return shape;
}

Game Make(const Rows& rows, const Shape& shape, int bar = -10, int gold = 0) {
    const std::optional<Game> game = Game::Waiting({rows, shape, bar, gold, 1});
    EXPECT_TRUE(game) << "a board of text rows and a whole shape";
    return game.value_or(Game::New(1, 0));
}

// The effects as lines, without the next shape, which the game's draws decide.
std::vector<std::string> Lines(const std::vector<game::Effect>& effects) {
    std::vector<std::string> lines;
    for (const game::Effect& effect : effects) {
        if (!std::holds_alternative<game::ShapeMade>(effect)) {
            std::ostringstream line;
            line << effect;
            lines.push_back(line.str());
        }
    }
    return lines;
}

// The last rows of the board, as many as `like` holds.
Rows Bottom(const Game& game, const Rows& like) {
    const Rows all = game.Rows();
    return Rows(all.end() - static_cast<long>(like.size()), all.end());
}

// `move` now, then the ticks until the game waits for the player again, with every effect.
Step PlayOut(const Game& game, const Move& move) {
    Step played = Play(game, move);
    EXPECT_TRUE(played.taken()) << played.refusal;
    Step settled = Settle(played.game);
    played.effects.insert(played.effects.end(), settled.effects.begin(), settled.effects.end());
    settled.effects = played.effects;
    return settled;
}

Move Drop(int column) {
    return {Move::Kind::Drop, 0, column};
}

TEST(ModelGameTest, ADropRunsItsTurnToTheNextShape) {
    struct Case {
        const char* name;
        Rows before;
        Shape shape;
        int column;  // of the shape's first ball
        Rows after;
        int score;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"no group: the bar rises by a turn's part",
         {"RYPBGRYP"},
         ShapeOf(ShapeKind::Single, "R"),
         7,
         {".......R", "RYPBGRYP"},
         0,
         {"fell above>8,7"}},
        {"four in a row explode at multiplier 1",
         {"BBB....."},
         ShapeOf(ShapeKind::Single, "B"),
         3,
         {"........"},
         104,
         {"fell above>9,3", "exploded 9,0 9,1 9,2 9,3 for 104"}},
        {"the ball above falls and its group scores double",
         {"RRR.YYY."},
         ShapeOf(ShapeKind::DoubleVertical, "YR"),
         3,
         {"........", "........"},
         104 + 208,
         // A stacked pair comes to rest together, the ball made first (the upper) first.
         {"fell above>8,3 above>9,3", "exploded 9,0 9,1 9,2 9,3 for 104", "fell 8,3>9,3",
          "exploded 9,4 9,3 9,5 9,6 for 208"}},
        {"one group a pass, the first to have come to rest first: the larger one chains",
         {"...B....", "..RB....", "..RB....", "..RB...."},
         ShapeOf(ShapeKind::DoubleHorizontal, "RB"),
         2,
         {"........", "........", "........", "........", "........"},
         104 + 2 * 5 * 26,
         {"fell above>5,3 above>6,2", "exploded 9,2 8,2 7,2 6,2 for 104",
          "exploded 9,3 8,3 7,3 6,3 5,3 for 260"}},
        {"black balls on the bottom row go when nothing explodes",
         {"K.K....."},
         ShapeOf(ShapeKind::Single, "R"),
         7,
         {".......R"},
         52,
         {"fell above>9,7", "exploded 9,0 9,2 for 52"}},
    };
    for (const Case& c : cases) {
        const Step step = PlayOut(Make(c.before, c.shape), Drop(c.column));
        EXPECT_EQ(Bottom(step.game, c.after), c.after) << c.name;
        EXPECT_EQ(step.game.score(), c.score) << c.name;
        EXPECT_EQ(Lines(step.effects), c.effects) << c.name;
        // Every explosion of these turns holds fewer balls than the bar, so the turn's part
        // brings it from its floor to 0.
        EXPECT_EQ(step.game.bar(), 0) << c.name;
        EXPECT_TRUE(step.game.WaitsForPlayer()) << c.name;
        EXPECT_TRUE(step.game.shape()) << c.name << ": the next shape waits";
    }
}

// A stack of `balls` in `column`, colours taking turns.
Rows Column(int column, int balls) {
    Rows rows;
    for (int i = 0; i < balls; ++i) {
        std::string row(8, '.');
        row[static_cast<std::size_t>(column)] = i % 2 ? 'Y' : 'R';
        rows.push_back(row);
    }
    return rows;
}

TEST(ModelGameTest, MovesThatDoNotFitAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        Rows rows;
        Shape shape;
        Move move;
    };
    const Case cases[] = {
        {"a column without room for the shape's balls", Column(3, 10),
         ShapeOf(ShapeKind::Single, "B"), Drop(3)},
        {"a vertical pair needs two free cells", Column(2, 9),
         ShapeOf(ShapeKind::DoubleVertical, "RB"), Drop(2)},
        {"no column past the board's edge",
         {},
         ShapeOf(ShapeKind::DoubleHorizontal, "RB"),
         Drop(7)},
        {"a triple right's first ball stands over its right column",
         {},
         ShapeOf(ShapeKind::TripleRight, "RYB"),
         Drop(0)},
        {"gold short of the price",
         {},
         ShapeOf(ShapeKind::Single, "B"),
         {Move::Kind::ResetBar, 0, 0}},
        {"the dearest power-up", {}, ShapeOf(ShapeKind::Single, "B"), {Move::Kind::TwoRows, 0, 0}},
    };
    for (const Case& c : cases) {
        const Game before = Make(c.rows, c.shape, -10, 19);
        const Step step = Play(before, c.move);
        EXPECT_FALSE(step.taken()) << c.name;
        EXPECT_EQ(step.game, before) << c.name;
        EXPECT_TRUE(step.effects.empty()) << c.name;
    }
    // While the released balls fall, nothing is bought and nothing else drops.
    const Game falling = Play(Make({}, ShapeOf(ShapeKind::Single, "B"), -10, 200), Drop(0)).game;
    EXPECT_FALSE(Play(falling, {Move::Kind::ResetBar, 0, 0}).taken());
    EXPECT_FALSE(Play(falling, Drop(1)).taken());
    EXPECT_FALSE(Slide(falling, 1).taken());
}

TEST(ModelGameTest, TheWaitingShapeSlidesOverTheColumnsInsideTheBoard) {
    const Game before = Make({}, ShapeOf(ShapeKind::DoubleHorizontal, "RB"));
    for (const auto& [column, taken] :
         {std::pair{0, true}, std::pair{6, true}, std::pair{7, false}, std::pair{-1, false}}) {
        SCOPED_TRACE(column);
        const Step step = Slide(before, column);
        EXPECT_EQ(step.taken(), taken);
        EXPECT_EQ(step.game.shape()->leftColumn, taken ? column : 3);
        EXPECT_EQ(step.game.turnStep(), before.turnStep()) << "a drag is no step of the turn";
    }
}

TEST(ModelGameTest, PowerUpsTakeTheirPriceAndRunTheirTurn) {
    struct Case {
        const char* name;
        Rows before;
        int bar;
        Move::Kind kind;
        int gold;  // after the price
        Rows after;
        int score;
        int barAfter;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"the bar's reset", {"R......."}, 25, Move::Kind::ResetBar, 5, {"R......."}, 0, 0, {}},
        {"the two bottom rows, and then the black ball that falls to the bottom",
         {"K.......", "YPBGRYPB", "RYPBGRYP"},
         -10,
         Move::Kind::TwoRows,
         0,
         {"........", "........", "........"},
         16 * 26 + 2 * 26,
         0,
         {"exploded 9,0 9,1 9,2 9,3 9,4 9,5 9,6 9,7 8,0 8,1 8,2 8,3 8,4 8,5 8,6 8,7 for 416",
          "fell 7,0>9,0", "exploded 9,0 for 52"}},
        {"every black ball, wherever it stands",
         {"..K.....", "..R.....", "K.Y....."},
         -10,
         Move::Kind::BlackBalls,
         25,
         {"........", "..R.....", "..Y....."},
         2 * 26,
         0,
         {"exploded 7,2 9,0 for 52"}},
        // An empty selection takes back the bar that its matching pass adds, and 10 more when
        // the bar stands at 20 or below.
        {"an empty selection with the bar above 20",
         {},
         25,
         Move::Kind::MostColour,
         5,
         {},
         0,
         25,
         {}},
        {"an empty selection with the bar at 20", {}, 20, Move::Kind::TwoRows, 5, {}, 0, 10, {}},
    };
    for (const Case& c : cases) {
        const int price = c.kind == Move::Kind::ResetBar     ? 20
                          : c.kind == Move::Kind::BlackBalls ? 60
                          : c.kind == Move::Kind::MostColour ? 120
                                                             : 150;
        const Game before = Make(c.before, ShapeOf(ShapeKind::Single, "G"), c.bar, price + c.gold);
        const Step step = PlayOut(before, {c.kind, 0, 0});
        EXPECT_EQ(step.game.gold(), c.gold) << c.name;
        EXPECT_EQ(Bottom(step.game, c.after), c.after) << c.name;
        EXPECT_EQ(step.game.score(), c.score) << c.name;
        EXPECT_EQ(step.game.bar(), c.barAfter) << c.name;
        EXPECT_EQ(Lines(step.effects), c.effects) << c.name;
        EXPECT_EQ(step.game.shape(), before.shape()) << c.name << ": the same shape still waits";
    }
}

// Rows 1 to 9 full without a group, row 0 free in columns 0 and 1 only.
Rows NearlyFull() {
    Rows rows;
    for (int row = 0; row < 10; ++row) {
        std::string text;
        for (int column = 0; column < 8; ++column) {
            text += row == 0 && column < 2 ? '.' : "RYPBG"[(column + 2 * row) % 5];
        }
        rows.push_back(text);
    }
    return rows;
}

TEST(ModelGameTest, AWaitingShapeThatABlackBallLeavesNoRoomEndsTheGame) {
    // The full bar drops a black ball onto column 0 or 1, the only stacks with room on top.
    struct Case {
        ShapeKind kind;
        bool over;
    };
    for (const Case c : {Case{ShapeKind::DoubleHorizontal, true}, Case{ShapeKind::Single, false}}) {
        const std::string colours(static_cast<std::size_t>(game::FootprintOf(c.kind).count), 'R');
        const Step step = Settle(Make(NearlyFull(), ShapeOf(c.kind, colours), 30));
        ASSERT_FALSE(step.effects.empty());
        const auto* black = std::get_if<game::BlackBallDropped>(&step.effects.front());
        ASSERT_TRUE(black);
        EXPECT_EQ(black->cell, (game::Cell{0, black->column}));
        EXPECT_EQ(step.game.over(), c.over) << game::CodeOf(c.kind);
        EXPECT_EQ(std::holds_alternative<game::GameEnded>(step.effects.back()), c.over);
    }
}

TEST(ModelGameTest, AGameKeptAtAnyStepOfATurnEndsItWhereTheTurnEnds) {
    const Game before =
        Make({"..G.....", "BBB....."}, ShapeOf(ShapeKind::DoubleHorizontal, "BY"), 15, 40);
    const Game unbroken = PlayOut(before, Drop(3)).game;
    ASSERT_EQ(unbroken.score(), 104);
    ASSERT_EQ(unbroken.bar(), 15 - 4 - 10 + 10) << "a first explosion takes back the turn's part";
    // Kept before the drop, the shape comes back as it was, without a draw.
    const Game kept = Settle(Play(before, {Move::Kind::Kept, 0, 0}).game).game;
    EXPECT_EQ(kept.shape(), before.shape());
    EXPECT_EQ(kept.Rows(), before.Rows());
    EXPECT_EQ(PlayOut(kept, Drop(3)).game.Rows(), unbroken.Rows());

    Game game = Play(before, Drop(3)).game;
    for (int ticks = 0; !game.WaitsForPlayer(); ++ticks) {
        const Game restored = Settle(Play(game, {Move::Kind::Kept, 0, 0}).game).game;
        EXPECT_EQ(restored.Rows(), unbroken.Rows()) << "kept after " << ticks << " ticks";
        EXPECT_EQ(restored.score(), unbroken.score()) << "kept after " << ticks << " ticks";
        EXPECT_EQ(restored.bar(), unbroken.bar()) << "kept after " << ticks << " ticks";
        EXPECT_EQ(restored.shape(), unbroken.shape()) << "kept after " << ticks << " ticks";
        EXPECT_EQ(restored.gold(), 40);
        ASSERT_LT(ticks, 100) << "the turn ends";
        game = Tick(game).game;
    }
}

TEST(ModelGameTest, AGameIsAValueThatPrintsAsRows) {
    const Game game = Make({"..RR.Y.."}, ShapeOf(ShapeKind::TripleLeft, "RYB"), 5, 7);
    std::ostringstream text;
    text << game;
    EXPECT_EQ(text.str(),
              "........\n........\n........\n........\n........\n........\n"
              "........\n........\n........\n..RR.Y..\n"
              "score 0, bar 5, combo 1, gold 7, INTERACTING, shape 3 at 3 RYB\n");
    Game copy = game;
    EXPECT_EQ(copy, game);
    copy = Play(copy, Drop(3)).game;
    EXPECT_NE(copy, game);
    EXPECT_EQ(game.Rows()[9], "..RR.Y..") << "a step leaves the game it was given alone";
    // A new game's first tick draws its first shape over the spawn columns.
    const Step first = Tick(Game::New(12345, 0));
    ASSERT_TRUE(first.game.shape());
    EXPECT_EQ(first.game.shape()->leftColumn, 3);
    EXPECT_EQ(Tick(Game::New(12345, 0)).game, first.game);
}

}  // namespace

// A frame of the game screen: the full bar's black ball, which comes in every frame, then the
// state's own step once the view has played what the game waits for. A tick is the two of them.
TEST(ModelGameTest, ATickIsTheBarsStepThenTheStatesAndOnlyFallsAndExplosionsWaitForTheView) {
    Step step = Play(Make({"........", "RRR....."}, ShapeOf(ShapeKind::Single, "R"), 30), Drop(3));
    ASSERT_TRUE(step.taken());
    std::vector<std::string> seen;
    for (int tick = 0; tick < 20 && !step.game.WaitsForPlayer(); ++tick) {
        const Step bar = BarStep(step.game);
        const Step next = StateStep(bar.game);
        EXPECT_EQ(next.game, Tick(step.game).game);
        std::ostringstream line;
        line << step.game.state() << (step.game.AwaitsView() ? " waits" : "");
        for (const std::vector<game::Effect>* effects : {&bar.effects, &next.effects}) {
            for (const std::string& effect : Lines(*effects)) {
                line << ", " << effect;
            }
        }
        seen.push_back(line.str());
        step = next;
    }
    // The release's own pass in MOVING comes in the frame of the release; the black ball of the
    // full bar falls beside the shape's ball and ends its turn on the bottom row.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "MOVING, black ball over 0 to 8,0",
                        "MOVING waits",
                        "TRAVERSING",
                        "EXPLODING, exploded 9,0 9,1 9,2 9,3 for 104",
                        "EXPLODING waits",
                        "DROPPING, fell 8,0>9,0",
                        "MOVING waits",
                        "TRAVERSING",
                        "EXPLODING, exploded 9,0 for 52",
                        "EXPLODING waits",
                        "DROPPING",
                        "TRAVERSING",
                        "INTERACTING",
                        "STARTING",
                    }));
}
