/*
 * Plays games by queueing pointer events into the world and running one frame for each of them.
 * Run loops until the game is over: while a shape waits it calls Act, otherwise it lets a frame
 * pass. Act first looks for a power-up worth clicking; failing that, it scores every sideways
 * shift on a copy of the board with Value and has DropAt carry out the best one. All frames go
 * through Step, which counts them and records a broken rule in failure_; Run looks at that string
 * after each turn and gives up once it is set.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/QuietLog.h"
#include "conf/Config.h"
#include "game/Matching.h"
#include "game/Placement.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "platform/Object.h"

namespace app {

using manager::GameManager;
using platform::PointerEvent;
using platform::Vec2;

namespace {

constexpr int kRows = conf::Config::NUMBER_OF_ROWS;
constexpr int kColumns = conf::Config::NUMBER_OF_COLUMNS;
constexpr long kFramesPerGameLimit = 400000;

struct ShapeBall {
    int column;
    float y;
    game::Colour colour;
};

// How good it is to drop the shape `shift` columns away; a very low value for a drop that is
// not allowed.
int Value(const game::Board& start, game::ShapeKind kind, std::vector<ShapeBall> shape, int shift) {
    // A permitted drop only adds rows and group sizes and so never scores below zero, which means
    // a refused one cannot win in Act.
    constexpr int kRefused = -1000000;
    std::vector<std::optional<int>> columns;
    for (ShapeBall& ball : shape) {
        ball.column += shift;
        if (ball.column < 0 || ball.column >= kColumns) {
            return kRefused;
        }
        columns.push_back(ball.column);
    }
    if (game::Forbidden(start, kind, columns)) {
        return kRefused;
    }
    // Drop is given only columns and colours, so the order of this list is all that tells it which
    // of two balls over one column hangs lower.
    std::sort(shape.begin(), shape.end(),
              [](const ShapeBall& a, const ShapeBall& b) { return a.y < b.y; });
    std::vector<game::Falling> falling;
    for (const ShapeBall& ball : shape) {
        falling.push_back({ball.column, ball.colour});
    }
    // The drop is made on a copy, as Act scores the other shifts against the same start.
    game::Board board = start;
    const std::optional<std::vector<game::Cell>> landed = game::Drop(board, falling);
    if (!landed) {
        return kRefused;
    }
    int value = 0;
    for (game::Cell cell : *landed) {
        value += cell.row;  // lower is better
    }
    // Cells of groups already scored, so that two landed balls that join one group do not score it
    // twice. A group of 5 that reaches the minimum adds 200 + 20 * 5 = 300, while a group of 3
    // short of it adds 12. Nothing is removed from the board, so what an explosion would set off
    // is not counted.
    std::vector<game::Cell> counted;
    for (game::Cell cell : *landed) {
        if (std::find(counted.begin(), counted.end(), cell) != counted.end()) {
            continue;
        }
        const std::vector<game::Cell> group = game::GroupOf(board, cell);
        counted.insert(counted.end(), group.begin(), group.end());
        const int size = static_cast<int>(group.size());
        value += size >= conf::Config::MIN_NUM_OF_BALLS_TO_EXPLODE ? 200 + 20 * size : 4 * size;
    }
    return value;
}

}  // namespace

// Each event gets a frame of its own, so a press and its release are never handled in the same
// frame.
void Autoplay::Send(PointerEvent::Type type, Vec2 screen) {
    backend_.world().events().Queue({type, 0, screen});
    Step();
}

void Autoplay::Click(const platform::Object& object) {
    // The point is taken once, before the press, so the release lands on the same spot even if the
    // object moves or goes in the frame between.
    const Vec2 at = backend_.world().CanvasToScreen(object.WorldPosition());
    Send(PointerEvent::Type::Down, at);
    Send(PointerEvent::Type::Up, at);
}

bool Autoplay::Step() {
    backend_.Step();
    ++frames_;
    if (check_ && failure_.empty()) {
        // Once a fault is recorded no further check runs, so Run reports the earliest one. Callers
        // such as DropAt still send their remaining events.
        failure_ = checker_.Check(backend_.world());
    }
    return failure_.empty();
}

bool Autoplay::UsePowerUp(GameManager& gm) {
    // Row 0 is the top, so the smallest filled row is the height of the pile; on an empty board
    // this stays at kRows and no height test below is met.
    int highest = kRows;
    int black = 0;
    const game::Board& board = gm.CurrentBoard();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (const std::optional<game::Colour> colour = board.At(row, column)) {
                highest = std::min(highest, row);
                black += *colour == game::Colour::Black;
            }
        }
    }
    platform::Button* choice = nullptr;
    // The first match wins, and at most one power-up is clicked in a turn. A highest row of 3
    // means that the pile has reached the top four rows.
    if (highest <= 3 && gm.deleteTwoRows->clickable) {
        choice = gm.deleteTwoRows.get();
    } else if (black >= 4 && gm.deleteBlackBalls->clickable) {
        choice = gm.deleteBlackBalls.get();
    } else if (highest <= 2 && gm.deleteMostColoredBalls->clickable) {
        // Reached only when deleteTwoRows was not clickable, since a pile this high also passes
        // the first test.
        choice = gm.deleteMostColoredBalls.get();
    } else if (gm.barCount >= 20 && gm.gold >= 500 && gm.resetBar->clickable) {
        choice = gm.resetBar.get();
    }
    if (choice) {
        Click(choice->object());
    }
    return choice != nullptr;
}

void Autoplay::DropAt(int columns, bool refused) {
    platform::World& world = backend_.world();
    platform::Object* panel = world.FindWithTag("Panel");
    const Vec2 centre = world.CanvasToScreen(panel->WorldPosition());
    // A tap keeps the lane indicators' tint, which a power-up may have left forbidding a place
    // that is free again; a drag on the spot tints them afresh.
    if (columns == 0 && !refused) {
        Send(PointerEvent::Type::Down, centre);
        Send(PointerEvent::Type::Up, centre);
        return;
    }
    // Past the drag threshold first, which sets the anchor; then half a column beyond the
    // wanted number of tenths of the screen width.
    const float width = static_cast<float>(world.device().ScreenWidth());
    const float anchor = centre.x + 2 * world.events().dragThreshold;
    // With an increase of a tenth, columns = 2 ends 0.25 of the width right of the anchor, and
    // columns = -2 ends 0.15 left of it. The half step is added rightwards in both directions,
    // which keeps the point midway between two steps instead of on the edge of one.
    const float target = anchor + (conf::Config::STANDARD_INPUT_INCREASE * columns +
                                   conf::Config::STANDARD_INPUT_INCREASE / 2) *
                                      width;
    Send(PointerEvent::Type::Down, centre);
    Send(PointerEvent::Type::Move, {anchor, centre.y});
    Send(PointerEvent::Type::Move, {target, centre.y});
    Send(PointerEvent::Type::Up, {target, centre.y});
}

void Autoplay::Act(GameManager& gm, bool refused) {
    if (UsePowerUp(gm)) {
        return;
    }
    const game::Board& board = gm.CurrentBoard();
    const game::ShapeKind kind =
        game::ShapeKindOf(gm.balls.shape).value_or(game::ShapeKind::TripleRight);
    std::vector<ShapeBall> shape;
    for (const auto& ball : *gm.balls.currentShapeBalls) {
        const platform::Vec3& p = ball->object().localPosition;
        shape.push_back({game::ColumnAt(p.x).value_or(-1), p.y,
                         game::ColourOf(ball->color).value_or(game::Colour::Black)});
    }
    // Staying put is the baseline and only a strictly better value replaces it, so shift 0 wins
    // ties, and among equal other shifts the leftmost does. If every shift is refused, the shape
    // is dropped where it stands.
    int best = 0;
    int bestValue = Value(board, kind, shape, 0);
    for (int shift = -kColumns; shift <= kColumns; ++shift) {
        const int value = Value(board, kind, shape, shift);
        if (value > bestValue) {
            best = shift;
            bestValue = value;
        }
    }
    DropAt(best, refused);
}

int Autoplay::Run(int games, std::ostream& out, std::ostream& err) {
    QuietLog quiet(err);
    platform::World& world = backend_.world();
    const auto started = std::chrono::steady_clock::now();
    world.LoadScreen("Game");
    Step();
    long long totalScore = 0;
    int bestScore = 0;
    for (int game = 1; game <= games; ++game) {
        const long gameStart = frames_;
        int stuck = 0;
        platform::Ref<GameManager> controller = world.FindObjectOfType<GameManager>();
        GameManager* gm = controller.get();
        while (gm && gm->State() != GameManager::GAMEOVERING && failure_.empty()) {
            if (frames_ - gameStart > kFramesPerGameLimit) {
                failure_ = "the game did not end within " + std::to_string(kFramesPerGameLimit) +
                           " frames";
                break;
            }
            const bool waiting =
                gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls;
            if (waiting) {
                const auto before = gm->balls.currentShapeBalls;
                // A turn spent on a power-up can leave the same shape waiting too. It then counts
                // towards stuck, and the next drop on the spot is a drag.
                Act(*gm, stuck > 0);
                // A refused drop leaves the shape waiting; the next try drags on the spot.
                stuck = gm->balls.currentShapeBalls && gm->balls.currentShapeBalls == before
                            ? stuck + 1
                            : 0;
                // The 21st turn in a row that leaves the same shape waiting ends the run, which
                // could otherwise go on until the frame limit.
                if (stuck > 20) {
                    failure_ = "the waiting shape could not be dropped";
                }
            } else {
                Step();
            }
            // Found again only when its screen has gone.
            if (!controller) {
                controller = world.FindObjectOfType<GameManager>();
            }
            // The raw pointer is renewed every turn, because the frames just run may have
            // destroyed the object behind it.
            gm = controller.get();
        }
        if (!failure_.empty()) {
            err << "autoplay: frame " << world.frameCount() << ", seed " << seed_ << ", game "
                << game << ": " << failure_ << "\n";
            return 1;
        }
        Step();  // the summary's first frame
        totalScore += gm->score;
        bestScore = std::max(bestScore, gm->score);
        // The last game is left on its summary, so no extra game is begun.
        if (game < games) {
            Click(gm->restartButtonGameOver->object());
            Step();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char line[256];
    // With games = 0 the loop above is skipped, and the guard prints a mean of 0.0 instead of
    // dividing by zero.
    std::snprintf(line, sizeof line,
                  "autoplay: games %d, mean score %.1f, best score %d, frames %ld, wall %.2f s, "
                  "%.0f frames per second",
                  games, games > 0 ? static_cast<double>(totalScore) / games : 0.0, bestScore,
                  frames_, seconds, seconds > 0 ? frames_ / seconds : 0.0);
    out << line << "\n";
    return 0;
}

}  // namespace app
