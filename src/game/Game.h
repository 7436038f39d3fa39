#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/GameEffect.h"
#include "game/InputLog.h"
#include "game/Shape.h"
#include "game/TurnState.h"
#include "platform/Random.h"

namespace game {

class Game;
struct GameRecord;
struct Verification;

// A game after a move or a tick of its turn, with what happened on the way; `refusal` says why
// a move was not taken (the game is then unchanged).
struct Step;

// The whole game as a value: the board, the waiting shape, the turn's state, score, bar, combo,
// gold and the end, with the game's own random draws. Steps are pure: they take a game and give
// the next one with the effects a view plays.
//
// A turn runs in ticks, as the game screen runs it in frames: one tick is one frame's step of the
// turn (the bar's black ball, then the state's own work), with every fall over by the next tick.
// A power-up or a trip home comes at a step of the turn (the changes of state, explosion and
// draws since the move before, counted as the game screen counts them), so a game's log of moves
// folds over ticks to the very end the game screen reached.
class Game {
public:
    // A new game with `gold` in the purse; its first tick makes the first shape.
    static Game New(std::uint32_t seed, int gold);
    // A game that waits for the player over `rows` (text rows, the last one the bottom row) with
    // `shape` above it; its balls came to rest row by row from the bottom, each row from the left.
    struct Position {
        std::vector<std::string> rows;
        Shape shape;
        int bar = conf::Config::INITIAL_BAR_COUNT;
        int gold = 0;
        std::uint32_t seed = 0;
        int score = 0;
        // TRAVERSING: the balls have just come to rest and the turn looks for groups first.
        TurnState state = TurnState::Interacting;
    };
    // None for rows that are no board or colours that are not the shape's.
    static std::optional<Game> Waiting(const Position& position);

    // A game as a trip keeps it: the board as the turn settles it, in the order its balls came
    // to rest, and the waiting shape, which the game takes up at its next shape's turn.
    struct Record {
        std::vector<std::pair<Cell, Colour>> balls;
        std::optional<Shape> shape;
        // How many of `balls` were made before the waiting shape's balls.
        std::size_t shapeAfter = 0;
        // The state as the trip leaves it: a turn under way settles to TRAVERSING.
        TurnState state = TurnState::Interacting;
        int score = 0;
        int bar = conf::Config::INITIAL_BAR_COUNT;
        int gold = 0;
        std::uint32_t seed = 0;
        std::uint64_t draws = 0;
    };
    // What a trip keeps of the game now.
    Record Kept() const;
    // The game taken up again from what a trip kept: the turn's matching first when the trip
    // came in the middle of a turn or the board holds a group, else the next shape's turn.
    static Game Restored(const Record& record);

    // Makes `move` now: a drop at the column of the shape's first ball, a purchase, or a trip
    // that keeps the game and takes it up again.
    friend Step Play(const Game& game, const Move& move);
    // One tick of the turn.
    friend Step Tick(const Game& game);
    // The waiting shape dragged over other columns, its left balls over `leftColumn`: no move
    // of the game's log (the drop names its own column), and refused where the shape would
    // leave the board.
    friend Step Slide(const Game& game, int leftColumn);
    // Ticks until the game waits for the player or is over.
    friend Step Settle(const Game& game);
    // The two halves of a tick, for a view that plays the turn in frames: the full bar's black
    // ball, which comes in every frame (also while balls fall or an explosion plays), and the
    // state's own step, once the view has played what the game is waiting for.
    friend Step BarStep(const Game& game);
    friend Step StateStep(const Game& game);
    // The next state step waits for the view: balls falling, or an explosion playing.
    bool AwaitsView() const;

    const Board& board() const { return board_; }
    const std::optional<Shape>& shape() const { return shape_; }
    TurnState state() const { return state_; }
    int score() const { return score_; }
    int bar() const { return bar_; }
    int combo() const { return combo_; }
    int gold() const { return gold_; }
    bool over() const { return over_; }
    // The gold the game earns at its end.
    int goldEarned() const;
    // Steps of the turn since the last move.
    int turnStep() const { return step_; }
    std::uint32_t seed() const { return random_.seed(); }
    std::uint64_t draws() const { return random_.draws(); }
    // The turn's facts that the game screen shows: the chain goes on, a black ball in the
    // bottom row is to go, the balls of the explosion under way and whether it has started,
    // the power-ups bought and not yet served, and whether the waiting shape is still the one
    // kept in the store.
    bool isCombo() const { return isCombo_; }
    bool blackBallDead() const { return blackBallDead_; }
    const std::vector<Cell>& exploding() const { return exploding_; }
    bool explosionStarted() const { return explosionStarted_; }
    bool twoRowsRequested() const { return twoRows_; }
    bool blackBallsRequested() const { return blackBalls_; }
    bool mostColourRequested() const { return mostColour_; }
    bool shapeInStore() const { return shapeInStore_; }
    // The cells of the balls at rest, in the order they came to rest; the matching searches
    // from them in that order.
    std::vector<Cell> RestOrder() const;
    // The shape waits and nothing else is to be done: only the player moves the game on.
    bool WaitsForPlayer() const;
    // The board as ten text rows, top row first (as Board::Rows).
    std::vector<std::string> Rows() const { return board_.Rows(); }

    friend bool operator==(const Game& a, const Game& b);
    // The rows, then the score, bar, combo, gold, state and shape.
    friend std::ostream& operator<<(std::ostream& out, const Game& game);
    // Folds a game's moves in place: a copy of the value a tick would cost more than the tick.
    friend Verification VerifyRecord(const GameRecord& record);

private:
    using Ids = std::array<std::array<std::uint32_t, kColumns>, kRows>;

    void Advance(std::vector<Effect>& effects);
    void BarPart(std::vector<Effect>& effects);
    void StatePart(std::vector<Effect>& effects);
    static Game Restored(const Record& record, std::uint32_t firstId, platform::Random random);
    std::string Make(const Move& move, std::vector<Effect>& effects);
    std::string DropShape(int firstBallColumn, std::vector<Effect>& effects);
    std::string Buy(Move::Kind kind);
    void KeepAndRestore();

    void Traversing();
    void Exploding(std::vector<Effect>& effects);
    void Dropping(std::vector<Effect>& effects);
    void Interacting(std::vector<Effect>& effects);
    void Starting(std::vector<Effect>& effects);
    void MakeShape(std::vector<Effect>& effects);
    void DropBlackBall(std::vector<Effect>& effects);
    bool Serve(bool& request, std::vector<Cell> (*select)(const Board&));
    void End(std::vector<Effect>& effects);
    void Observe();

    void Put(Cell cell, Colour colour, std::uint32_t id);
    void Remove(Cell cell);
    // Appends the falling balls (each with its way down) to the rest order as they land: the
    // shortest way first, equal ways in the order the balls were made; the falls in that order.
    BallsFell Land(std::vector<std::pair<int, BallFall>> landings);

    Board board_;
    // Each ball's number, in the order the balls were made (a later ball a higher number).
    Ids ids_{};
    std::uint32_t nextId_ = 1;
    // The balls as they came to rest; a ball that fell again is listed again.
    std::vector<std::uint32_t> rested_;

    std::optional<Shape> shape_;
    std::uint32_t shapeFirstId_ = 0;
    // A game taken up again finds its waiting shape in the store at its next shape's turn.
    bool shapeInStore_ = false;
    std::optional<Shape> storedShape_;

    TurnState state_ = TurnState::Starting;
    int score_ = 0;
    int bar_ = conf::Config::INITIAL_BAR_COUNT;
    int combo_ = 1;
    bool isCombo_ = false;
    int gold_ = 0;
    bool over_ = false;
    bool goldGiven_ = false;
    bool blackBallDead_ = false;
    std::vector<Cell> exploding_;
    bool explosionStarted_ = false;
    // The released shape's balls are falling: the turn matches once they have landed.
    bool released_ = false;
    bool twoRows_ = false;
    bool blackBalls_ = false;
    bool mostColour_ = false;

    platform::Random random_;
    int step_ = 0;
    struct Observed {
        int state = -1;
        bool exploding = false;
        std::uint64_t draws = 0;
        friend bool operator==(const Observed&, const Observed&) = default;
    };
    Observed observed_;
};

struct Step {
    Game game;
    std::vector<Effect> effects;
    std::string refusal;

    bool taken() const { return refusal.empty(); }
};

Step Play(const Game& game, const Move& move);
Step Tick(const Game& game);
Step Slide(const Game& game, int leftColumn);
Step Settle(const Game& game);
Step BarStep(const Game& game);
Step StateStep(const Game& game);

}  // namespace game
