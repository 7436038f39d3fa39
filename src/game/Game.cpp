/*
 * Runs the rules of a game as a state machine that draws nothing and reports what happened as
 * effects. The free functions copy the Game they get, change the copy and return it in a Step. A
 * drop leads through Moving to Traversing, which either ends the turn in Interacting or starts
 * Exploding, then Dropping, then Traversing again until nothing is left to explode. The board, the
 * ball numbers in ids_ and the order of rest in rested_ must change together, since matching,
 * saving and comparing games rely on all three.
 */
#include "game/Game.h"

#include <algorithm>
#include <tuple>

#include "game/Matching.h"
#include "game/Placement.h"
#include "game/PowerUps.h"
#include "game/Scoring.h"

namespace game {

using conf::Config;

namespace {

// A turn that comes no nearer to the player for this many ticks is broken; a real turn, the
// longest chain included, takes a few hundred.
constexpr int kMaxTurnTicks = 100000;

// Kinds without a price cost 0. Make handles Drop and Kept itself, so Buy does not ask for theirs.
int CostOf(Move::Kind kind) {
    switch (kind) {
        case Move::Kind::ResetBar:
            return Config::RESET_BAR_COST;
        case Move::Kind::TwoRows:
            return Config::DELETE_TWO_ROWS_COST;
        case Move::Kind::BlackBalls:
            return Config::DELETE_BLACK_BALLS_COST;
        case Move::Kind::MostColour:
            return Config::DELETE_MOST_COLORED_BALLS_COST;
        default:
            return 0;
    }
}

}  // namespace

Game Game::New(std::uint32_t seed, int gold) {
    Game game;
    game.random_.Seed(seed);
    game.gold_ = gold;
    return game;
}

// Builds a game from a described position, or none when the rows are malformed or the number of
// colours differs from the shape's footprint. The other values of the position are taken as they
// come.
std::optional<Game> Game::Waiting(const Position& position) {
    const std::optional<Board> board = Board::FromRows(position.rows);
    const Shape& shape = position.shape;
    if (!board || static_cast<int>(shape.colours.size()) != FootprintOf(shape.kind).count) {
        return std::nullopt;
    }
    Game game = New(position.seed, position.gold);
    // Balls are numbered and laid to rest from the bottom row up, left to right, so the same
    // position gives the same rest order and with it the same choice of group. The shape's balls
    // take the numbers that follow.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            if (const std::optional<Colour> colour = board->At(row, column)) {
                game.Put({row, column}, *colour, game.nextId_++);
                game.rested_.push_back(game.ids_[row][column]);
            }
        }
    }
    game.shape_ = shape;
    game.shapeFirstId_ = game.nextId_;
    game.nextId_ += static_cast<std::uint32_t>(shape.colours.size());
    game.bar_ = position.bar;
    game.score_ = position.score;
    game.state_ = position.state;
    game.Observe();
    return game;
}

int Game::goldEarned() const {
    return GoldFor(score_);
}

// A bought power-up or an overflowing bar is still work for the next tick, so the game does not
// count as waiting until both are dealt with. Settle relies on this to run such work to its end.
bool Game::WaitsForPlayer() const {
    return !over_ && state_ == TurnState::Interacting && shape_ && !twoRows_ && !blackBalls_ &&
           !mostColour_ && !BarOverflows(bar_);
}

// Takes the game by const reference and works on a copy, so the caller's game stays as it was. A
// refused move returns an equal game, no effects and the reason in refusal.
Step Play(const Game& game, const Move& move) {
    Step step{game, {}, {}};
    step.refusal = step.game.Make(move, step.effects);
    if (!step.taken()) {
        step.game = game;
        step.effects.clear();
    }
    return step;
}

Step Tick(const Game& game) {
    Step step{game, {}, {}};
    step.game.Advance(step.effects);
    return step;
}

// Moves the waiting shape sideways. Only the board's sides are checked; whether balls are in the
// way is tested by DropShape. The column here is the shape's left edge, while a Drop move names
// the column of its first ball.
Step Slide(const Game& game, int leftColumn) {
    Step step{game, {}, {}};
    std::optional<Shape>& shape = step.game.shape_;
    if (!shape || step.game.state_ != TurnState::Interacting) {
        step.refusal = "no shape waits to be dragged";
    } else if (leftColumn < 0 || leftColumn + FootprintOf(shape->kind).Width() > kColumns) {
        step.refusal = "the shape would leave the board at column " + std::to_string(leftColumn);
    } else {
        shape->leftColumn = leftColumn;
    }
    if (!step.taken()) {
        step.game = game;
    }
    return step;
}

// BarStep and StateStep are the two halves of Tick, in that order. A draw made by the bar's half
// is not observed until the next state step.
Step BarStep(const Game& game) {
    Step step{game, {}, {}};
    step.game.BarPart(step.effects);
    return step;
}

Step StateStep(const Game& game) {
    Step step{game, {}, {}};
    step.game.StatePart(step.effects);
    return step;
}

// True while a fall or an explosion has been reported but the next state step has not yet acted on
// its end, which leaves the caller time to show it.
bool Game::AwaitsView() const {
    // A released shape's first pass in MOVING comes in the frame of the release.
    return (state_ == TurnState::Moving && !released_) ||
           (state_ == TurnState::Exploding && explosionStarted_);
}

// Ticks until the player can act, the game is over or the limit is reached, gathering the effects
// of all ticks in order. The tick that sets over_ also calls End, so stopping there does not lose
// the GameEnded effect.
Step Settle(const Game& game) {
    Step step{game, {}, {}};
    for (int tick = 0; tick < kMaxTurnTicks && !step.game.over_ && !step.game.WaitsForPlayer();
         ++tick) {
        step.game.Advance(step.effects);
    }
    return step;
}

// One frame of the game screen: the full bar's black ball first, in every state, then the
// state's step.
void Game::Advance(std::vector<Effect>& effects) {
    BarPart(effects);
    StatePart(effects);
}

void Game::BarPart(std::vector<Effect>& effects) {
    // At most one black ball drops a tick. Taking 30 off instead of setting the bar to zero keeps
    // the excess, and the bar goes down even when no column has room for the ball.
    if (BarOverflows(bar_)) {
        DropBlackBall(effects);
        bar_ -= Config::BAR_TOTAL_SIZE;
    }
}

void Game::StatePart(std::vector<Effect>& effects) {
    switch (state_) {
        case TurnState::Traversing:
            Traversing();
            break;
        case TurnState::Exploding:
            Exploding(effects);
            break;
        case TurnState::Dropping:
            Dropping(effects);
            break;
        case TurnState::Moving:
            // A fall takes frames of its own, in which nothing that the turn's steps count
            // changes: a released shape's turn passes a frame in MOVING before it matches, as
            // the tick that set balls falling after an explosion already did.
            if (released_) {
                // The flag makes a released shape spend two state steps in Moving: the first
                // clears it, the second goes on to Traversing. Dropping enters Moving without the
                // flag and needs one.
                released_ = false;
            } else {
                state_ = TurnState::Traversing;
            }
            break;
        case TurnState::Interacting:
            Interacting(effects);
            break;
        case TurnState::Starting:
            Starting(effects);
            break;
        case TurnState::GameOvering:
            End(effects);
            break;
        default:
            break;
    }
    Observe();
}

void Game::Observe() {
    // Between turns the game waits, makes the next shape or sits paused: which of them, and how
    // often it passes from one to another, changes nothing; what it draws does.
    const bool waits = state_ == TurnState::Interacting || state_ == TurnState::Starting ||
                       state_ == TurnState::Paused;
    // step_ counts the changes of this triple since the last move taken. Going from Starting to
    // Interacting with a stored shape leaves it equal, while making a new shape adds draws and so
    // raises step_.
    const Observed observed{CodeOf(waits ? TurnState::Interacting : state_), explosionStarted_,
                            random_.draws()};
    if (observed != observed_) {
        observed_ = observed;
        ++step_;
    }
}

// Returns an empty text when the move is taken, otherwise the reason. Only a taken move restarts
// the step count, so a refused one does not disturb where the next move falls in time.
std::string Game::Make(const Move& move, std::vector<Effect>& effects) {
    if (over_) {
        return "the game is over";
    }
    std::string refusal;
    switch (move.kind) {
        case Move::Kind::Drop:
            refusal = DropShape(move.value, effects);
            break;
        case Move::Kind::Kept:
            KeepAndRestore();
            break;
        default:
            refusal = Buy(move.kind);
            break;
    }
    if (refusal.empty()) {
        step_ = 0;
        observed_ = {};
    }
    return refusal;
}

// Drops the waiting shape where the move says, whatever column Slide left it at, and leaves the
// matching to later ticks.
std::string Game::DropShape(int firstBallColumn, std::vector<Effect>& effects) {
    if (state_ != TurnState::Interacting || !shape_) {
        return "no shape waits to drop";
    }
    const Footprint& footprint = FootprintOf(shape_->kind);
    // The move names the first ball's column, the footprint counts from the left edge. With the
    // first ball one column in, a move to column 4 gives left = 3.
    const int left = firstBallColumn - footprint.balls[0].column;
    if (left < 0 || left + footprint.Width() > kColumns || !Fits(board_, shape_->kind, left)) {
        return "the shape may not drop at column " + std::to_string(firstBallColumn);
    }
    const std::vector<int> order = FallOrder(shape_->kind);
    std::vector<Falling> falling;
    for (int k : order) {
        falling.push_back({left + footprint.balls[k].column, shape_->colours[k]});
    }
    // Fits has passed for this column, which is why the result is used without a test. The cells
    // come in the order of falling, not in the shape's own order.
    const std::vector<Cell> cells = *Drop(board_, falling);
    std::vector<std::pair<int, BallFall>> landings;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int k = order[i];
        const Cell cell = cells[i];
        // k is the ball's place in the shape, so a ball keeps the number reserved for it whatever
        // the order of falling. The numbers must be in ids_ before Land, which breaks ties by
        // them.
        ids_[cell.row][cell.column] = shapeFirstId_ + static_cast<std::uint32_t>(k);
        const float from = SpawnPlace(shape_->kind, k).y;
        const float to = RowY(cell.row);
        landings.push_back({static_cast<int>(from - to), {std::nullopt, cell, k}});
    }
    effects.push_back(Land(landings));
    shape_.reset();
    isCombo_ = false;
    released_ = true;
    state_ = TurnState::Moving;
    return {};
}

// Takes the gold at once, and a purse that holds exactly the cost is enough. The bar's reset also
// works at once; the other kinds just set a request, which Interacting serves on a later tick.
std::string Game::Buy(Move::Kind kind) {
    const int cost = CostOf(kind);
    if (state_ != TurnState::Interacting) {
        return "power-ups are bought only between turns";
    }
    if (gold_ < cost) {
        return "the purse holds " + std::to_string(gold_) + " gold, not " + std::to_string(cost);
    }
    gold_ -= cost;
    switch (kind) {
        case Move::Kind::ResetBar:
            bar_ = 0;
            break;
        case Move::Kind::TwoRows:
            twoRows_ = true;
            break;
        case Move::Kind::BlackBalls:
            blackBalls_ = true;
            break;
        default:
            mostColour_ = true;
            break;
    }
    return {};
}

// Does what saving and loading would, within one game. Numbering goes on from nextId_, so new
// numbers differ from those used before, and the random state is handed over as it is.
void Game::KeepAndRestore() {
    *this = Restored(Kept(), nextId_, random_);
}

Game::Record Game::Kept() const {
    // The board as the turn settles it, without the balls of an explosion under way (scored
    // now when it has only just been found); the game comes back without its chain and its
    // requests, and its shape waits in the store for the next shape's turn.
    Record record;
    record.score = score_;
    record.bar = bar_;
    record.gold = gold_;
    record.seed = random_.seed();
    record.draws = random_.draws();
    const bool midTurn = IsMidTurn(state_);
    Board board = board_;
    if (state_ == TurnState::Exploding) {
        // Once the explosion has started, Exploding has already changed the bar and the score, so
        // adding the points again would count them twice.
        if (!explosionStarted_) {
            const int n = static_cast<int>(exploding_.size());
            record.bar = BarAfterExplosion(bar_, combo_, n).bar;
            record.score += ExplosionPoints(combo_, n);
        }
        for (Cell cell : exploding_) {
            board.Clear(cell);
        }
    }
    struct Ball {
        std::uint32_t id;
        Cell cell;
        Colour colour;
    };
    std::vector<Ball> balls;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (const std::optional<Colour> colour = board.At(row, column)) {
                balls.push_back({ids_[row][column], {row, column}, *colour});
            }
        }
    }
    // Numbers rise in the order the balls were made, and Restored numbers them anew in the order
    // of this list. Mid-turn the lower rows come first, and the numbers order the balls within a
    // row.
    std::sort(balls.begin(), balls.end(), [](const Ball& a, const Ball& b) { return a.id < b.id; });
    if (midTurn) {
        std::stable_sort(balls.begin(), balls.end(),
                         [](const Ball& a, const Ball& b) { return a.cell.row > b.cell.row; });
        // The record must hold the balls where they will land. Lower balls stand earlier in the
        // list, so the search meets the ball leaving a cell before one that has already been moved
        // into it.
        for (const Fall& fall : ApplyGravity(board)) {
            for (Ball& ball : balls) {
                if (ball.cell == fall.from) {
                    ball.cell = fall.to;
                    break;
                }
            }
        }
    }
    for (const Ball& ball : balls) {
        record.balls.push_back({ball.cell, ball.colour});
        // Counts the balls older than the waiting shape, which is the shape's place in the list.
        // With board balls 1 to 5, shape balls 6 and 7 and a later black ball 8, shapeAfter is 5.
        if (!midTurn && ball.id < shapeFirstId_) {
            ++record.shapeAfter;
        }
    }
    // A shape not yet taken from the store has not reached shape_, so the stored one goes first.
    // Otherwise a second save right after loading would lose it.
    record.shape = shapeInStore_ ? storedShape_ : shape_;
    record.state = midTurn ? TurnState::Traversing : state_;
    return record;
}

// Brings the random generator back from its seed and number of draws, so the shapes to come are
// the same. Numbers start at 1 because 0 in ids_ marks an empty cell.
Game Game::Restored(const Record& record) {
    platform::Random random;
    random.Restore(record.seed, record.draws);
    return Restored(record, 1, random);
}

Game Game::Restored(const Record& record, std::uint32_t firstId, platform::Random random) {
    // The seed 0 is a placeholder, replaced on the next line by the generator passed in.
    Game restored = New(0, record.gold);
    restored.random_ = random;
    restored.nextId_ = firstId;
    restored.score_ = record.score;
    restored.bar_ = record.bar;
    restored.shapeInStore_ = true;
    restored.storedShape_ = record.shape;
    for (const auto& [cell, colour] : record.balls) {
        restored.Put(cell, colour, restored.nextId_++);
        restored.rested_.push_back(restored.ids_[cell.row][cell.column]);
    }
    // A game kept in the middle of a turn finishes the turn's matching first, and so does a
    // board that holds a group.
    const bool matches =
        IsMidTurn(record.state) || !FindGroups(restored.board_, restored.RestOrder()).empty();
    restored.state_ = matches ? TurnState::Traversing : TurnState::Starting;
    return restored;
}

void Game::Traversing() {
    // combo_ counts the matching passes of a turn. The pass after a drop sets 1, and each pass
    // that follows Dropping adds one.
    combo_ = isCombo_ ? combo_ + 1 : 1;
    if (!BlackBallsOnBottomRow(board_).empty()) {
        // Remembered across passes, because colour groups go first: black balls on the bottom row
        // explode once a pass finds no group.
        blackBallDead_ = true;
    }
    const std::vector<std::vector<Cell>> groups = FindGroups(board_, RestOrder());
    if (!groups.empty()) {
        // One group explodes a pass. If two stand on the board, the first scores with combo 1 and
        // the second, if still whole, with combo 2 on the next pass. The rest order decides which
        // is first.
        exploding_ = groups.front();
        state_ = TurnState::Exploding;
    } else if (blackBallDead_) {
        // Selected afresh, as the board may have changed since the flag was set.
        exploding_ = BlackBallsOnBottomRow(board_);
        state_ = TurnState::Exploding;
        blackBallDead_ = false;
    } else {
        // The end of a turn fills the bar by one part, for instance from 10 to 20. The overflow is
        // looked at by the next tick's BarPart.
        bar_ += Config::BAR_PART_SIZE;
        state_ = TurnState::Interacting;
    }
}

// Takes two ticks. The first scores and reports the explosion while the balls still stand on the
// board, the second removes them, so AwaitsView is true in between.
void Game::Exploding(std::vector<Effect>& effects) {
    if (!explosionStarted_) {
        const int n = static_cast<int>(exploding_.size());
        bar_ = BarAfterExplosion(bar_, combo_, n).bar;
        const int points = ExplosionPoints(combo_, n);
        score_ += points;
        effects.push_back(Exploded{exploding_, points});
        explosionStarted_ = true;
        return;
    }
    for (Cell cell : exploding_) {
        Remove(cell);
    }
    exploding_.clear();
    explosionStarted_ = false;
    state_ = TurnState::Dropping;
}

void Game::Dropping(std::vector<Effect>& effects) {
    const Ids before = ids_;
    const std::vector<Fall> falls = ApplyGravity(board_);
    // Set even when nothing falls, so the next pass counts as part of the chain. DropShape clears
    // it for a new turn.
    isCombo_ = true;
    if (falls.empty()) {
        state_ = TurnState::Traversing;
        return;
    }
    // All sources are cleared before any target is written, as one ball's target may be another's
    // source. When row 6 falls to 7 and row 5 to 6, clearing row 6 later would wipe the number
    // just put there.
    for (const Fall& fall : falls) {
        ids_[fall.from.row][fall.from.column] = 0;
    }
    std::vector<std::pair<int, BallFall>> landings;
    for (const Fall& fall : falls) {
        ids_[fall.to.row][fall.to.column] = before[fall.from.row][fall.from.column];
        landings.push_back(
            {(fall.to.row - fall.from.row) * Config::GRID_SIZE, {fall.from, fall.to}});
    }
    effects.push_back(Land(landings));
    state_ = TurnState::Moving;
}

// Serves one request and returns whether there was one. The flag is cleared first, so a request is
// used up even when it selects no balls; that case skips the explosion and goes on to Dropping.
bool Game::Serve(bool& request, std::vector<Cell> (*select)(const Board&)) {
    if (!request) {
        return false;
    }
    request = false;
    exploding_ = select(board_);
    if (exploding_.empty()) {
        bar_ = BarAfterEmptySelection(bar_);
        state_ = TurnState::Dropping;
    } else {
        state_ = TurnState::Exploding;
    }
    return true;
}

void Game::Interacting(std::vector<Effect>& effects) {
    // The first request found ends the step, so others wait until the game is back in Interacting.
    // They come before the fit test below, which lets a bought power-up make room for a shape that
    // is stuck.
    if (Serve(twoRows_, TwoBottomRows) || Serve(blackBalls_, BlackBalls) ||
        Serve(mostColour_, MostFrequentColour)) {
        return;
    }
    if (!shape_) {
        state_ = TurnState::Starting;
        return;
    }
    // The board may have changed under the waiting shape (a black ball, a power-up's turn with
    // the black ball its bar drops): a shape that fits nowhere ends the game, as a new one does.
    if (!FitsAnywhere(board_, shape_->kind)) {
        over_ = true;
        state_ = TurnState::GameOvering;
        End(effects);
    }
}

void Game::Starting(std::vector<Effect>& effects) {
    if (shapeInStore_) {
        shapeInStore_ = false;
        shape_ = storedShape_;
        storedShape_.reset();
        // A store without a shape leaves shape_ empty. The game then passes through Interacting
        // back to Starting, where shapeInStore_ is now false and a new shape is made.
        if (shape_) {
            shapeFirstId_ = nextId_;
            nextId_ += static_cast<std::uint32_t>(shape_->colours.size());
            // A kept shape is tested as a new one: one that fits nowhere could never drop.
            over_ = !FitsAnywhere(board_, shape_->kind);
        }
    } else {
        MakeShape(effects);
    }
    state_ = over_ ? TurnState::GameOvering : TurnState::Interacting;
    if (over_) {
        End(effects);
    }
}

void Game::MakeShape(std::vector<Effect>& effects) {
    // The order of draws is part of the game: first the kind, then one colour per ball. Any other
    // order or number of draws would give existing seeds and saved games different shapes.
    const ShapeKind kind = ShapeKindOfDraw(random_.Range(1, Config::TOTAL_ODDS + 1));
    Shape shape{kind, Config::SPAWN_COLUMN, {}};
    for (int k = 0; k < FootprintOf(kind).count; ++k) {
        shape.colours.push_back(*ColourOf(random_.Range(0, Config::NUMBER_OF_COLORS)));
    }
    shapeFirstId_ = nextId_;
    nextId_ += static_cast<std::uint32_t>(shape.colours.size());
    over_ = !FitsAnywhere(board_, kind);
    // Reported even if the shape fits nowhere, so the player can see the shape that ended the
    // game.
    effects.push_back(ShapeMade{shape});
    shape_ = std::move(shape);
}

void Game::DropBlackBall(std::vector<Effect>& effects) {
    // The column is drawn before the board is searched, so a ball that finds no room uses up a
    // draw as well.
    const int start = random_.Range(0, Config::NUMBER_OF_COLUMNS);
    const std::optional<int> column = BlackBallColumn(board_, start);
    if (!column) {
        effects.push_back(BlackBallDropped{start, std::nullopt});
        return;
    }
    const Cell cell{LowestFree(board_, *column), *column};
    Put(cell, Colour::Black, nextId_++);
    // It comes to rest while the game goes on; a black ball starts no group, so where it stands
    // among the balls at rest changes nothing.
    rested_.push_back(ids_[cell.row][cell.column]);
    effects.push_back(BlackBallDropped{*column, cell});
}

void Game::End(std::vector<Effect>& effects) {
    // Several states call End, and GameOvering does so on each tick; the flag makes the gold and
    // the effect come once.
    if (goldGiven_) {
        return;
    }
    goldGiven_ = true;
    gold_ += goldEarned();
    effects.push_back(GameEnded{goldEarned()});
}

void Game::Put(Cell cell, Colour colour, std::uint32_t id) {
    board_.Put(cell, colour);
    ids_[cell.row][cell.column] = id;
}

void Game::Remove(Cell cell) {
    if (!board_.At(cell)) {
        return;
    }
    const std::uint32_t id = ids_[cell.row][cell.column];
    // Removes every entry of the number, since a ball is appended to rested_ each time it lands
    // and may stand there more than once.
    std::erase(rested_, id);
    board_.Clear(cell);
    ids_[cell.row][cell.column] = 0;
}

// Turns the numbers in rested_ into the cells where those balls stand now, in the same order.
// Numbers no longer on the board are passed over.
std::vector<Cell> Game::RestOrder() const {
    // The balls on the board by their numbers, to find each number's cell at once.
    std::vector<std::pair<std::uint32_t, Cell>> onBoard;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (board_.At(row, column)) {
                onBoard.push_back({ids_[row][column], {row, column}});
            }
        }
    }
    std::sort(onBoard.begin(), onBoard.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Cell> cells;
    cells.reserve(rested_.size());
    for (std::uint32_t id : rested_) {
        const auto found = std::lower_bound(
            onBoard.begin(), onBoard.end(), id,
            [](const auto& entry, std::uint32_t key) { return entry.first < key; });
        if (found != onBoard.end() && found->first == id) {
            cells.push_back(found->second);
        }
    }
    return cells;
}

// Adds the landed balls to rested_ in the order they come to rest: a fall of 90 before one of 270,
// equal falls by lower number. ids_ must already hold the numbers at the target cells.
BallsFell Game::Land(std::vector<std::pair<int, BallFall>> landings) {
    std::stable_sort(landings.begin(), landings.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        const Cell p = a.second.to;
        const Cell q = b.second.to;
        return ids_[p.row][p.column] < ids_[q.row][q.column];
    });
    BallsFell fell;
    for (const auto& landing : landings) {
        const Cell cell = landing.second.to;
        rested_.push_back(ids_[cell.row][cell.column]);
        fell.falls.push_back(landing.second);
    }
    return fell;
}

// Two games are equal when they would also play on alike, so the generator counts by seed and
// draws. A field added to Game that affects play must be added to this list.
bool operator==(const Game& a, const Game& b) {
    auto fields = [](const Game& g) {
        return std::tie(g.board_, g.ids_, g.nextId_, g.rested_, g.shape_, g.shapeFirstId_,
                        g.shapeInStore_, g.storedShape_, g.state_, g.score_, g.bar_, g.combo_,
                        g.isCombo_, g.gold_, g.over_, g.goldGiven_, g.blackBallDead_, g.exploding_,
                        g.explosionStarted_, g.released_, g.twoRows_, g.blackBalls_, g.mostColour_,
                        g.step_, g.observed_);
    };
    return fields(a) == fields(b) && a.random_.seed() == b.random_.seed() &&
           a.random_.draws() == b.random_.draws();
}

std::ostream& operator<<(std::ostream& out, const Game& game) {
    for (const std::string& row : game.Rows()) {
        out << row << "\n";
    }
    out << "score " << game.score_ << ", bar " << game.bar_ << ", combo " << game.combo_
        << ", gold " << game.gold_ << ", " << NameOf(game.state_);
    if (game.shape_) {
        out << ", shape " << CodeOf(game.shape_->kind) << " at " << game.shape_->leftColumn << " ";
        for (Colour colour : game.shape_->colours) {
            out << LetterOf(colour);
        }
    }
    if (game.over_) {
        out << ", over";
    }
    return out << "\n";
}

}  // namespace game
