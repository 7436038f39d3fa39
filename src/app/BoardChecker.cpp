/*
 * Tests the state of a running game against its rules and returns a description of the first one
 * broken, or an empty string. Check begins with the score and the count of falling balls, then has
 * CheckCells list which ball holds which cell. With that list it looks for balls that belong
 * neither to a cell nor to the waiting shape. If a shape waits, CheckShape judges its balls and
 * lanes, and StandingGroup searches the settled board. The order matters, as later steps use balls
 * and lists that earlier ones have found sound. Between calls only the game last seen and its
 * score are kept.
 */
#include "app/BoardChecker.h"

#include <algorithm>
#include <set>
#include <vector>

#include "conf/Config.h"
#include "game/Matching.h"
#include "game/Placement.h"
#include "manager/BallScript.h"
#include "manager/ShapeLayout.h"
#include "platform/Object.h"

namespace app {

namespace {

using conf::Config;
using manager::BallScript;
using manager::GameManager;

constexpr int kRows = Config::NUMBER_OF_ROWS;
constexpr int kColumns = Config::NUMBER_OF_COLUMNS;

std::string Cell(int row, int column) {
    return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

std::string At(platform::Vec2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The list in owners is complete and sorted only when the result is empty; after a fault it must
// not be searched.
std::string CheckCells(GameManager& gm, std::vector<std::pair<const BallScript*, int>>& owners) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const manager::GridBox& cell = gm.gridArea[row][column];
            // An empty cell is skipped whatever its ball pointer holds. A ball left standing there
            // is caught in Check as being outside every full cell.
            if (!cell.isFull) {
                continue;
            }
            const BallScript* ball = cell.BallAtGrid.get();
            if (!ball || ball->object().destroyed()) {
                return Cell(row, column) + " is full but its ball is gone";
            }
            const platform::Vec3 p = ball->object().localPosition;
            const platform::Vec2 centre = cell.gridPosition;
            // The floats are compared exactly, so a landed ball must be given its cell's own
            // coordinates; coming close is not enough.
            const bool atCell = p.x == centre.x && p.y == centre.y;
            // A cell may be full while its ball is still on the way, provided the ball drops
            // straight down onto it. For a centre of (100, -200), a ball at (100, 50) bound for
            // that centre passes, but one at (100, -210) has overshot and fails.
            const bool fallingThere = ball->moving && ball->toPos.x == centre.x &&
                                      ball->toPos.y == centre.y && p.x == centre.x &&
                                      p.y >= centre.y;
            if (!atCell && !fallingThere) {
                return Cell(row, column) + "'s ball stands at " + At({p.x, p.y}) +
                       (ball->moving ? " falling to " + At(ball->toPos) : " at rest");
            }
            // The matching finds neighbours through the cell a ball believes it holds.
            if (!ball->moving && (ball->gridX != row || ball->gridY != column)) {
                return Cell(row, column) + "'s ball believes it holds " +
                       Cell(ball->gridX, ball->gridY);
            }
            // Row and column are packed into one number, which the message below unpacks again.
            // With 7 columns, row 2 and column 3 give 17, and 17 / 7 = 2 with 3 left over.
            owners.push_back({ball, row * kColumns + column});
        }
    }
    // Sorting puts two entries of the same ball side by side, so comparing neighbours finds any
    // ball held by two cells. The search in Check depends on this order as well.
    std::sort(owners.begin(), owners.end());
    for (std::size_t i = 1; i < owners.size(); ++i) {
        if (owners[i].first == owners[i - 1].first) {
            const int a = owners[i - 1].second;
            const int b = owners[i].second;
            return "one ball holds " + Cell(a / kColumns, a % kColumns) + " and " +
                   Cell(b / kColumns, b % kColumns);
        }
    }
    return "";
}

bool InShape(const GameManager& gm, const BallScript* ball) {
    if (!gm.balls.currentShapeBalls) {
        return false;
    }
    for (const auto& member : *gm.balls.currentShapeBalls) {
        if (member.get() == ball) {
            return true;
        }
    }
    return false;
}

// Needs currentShapeBalls to be set, which Check makes sure of. The number of balls and their
// existence are settled first, because the layout and lane tests read every ball's position.
std::string CheckShape(GameManager& gm) {
    const auto& shape = *gm.balls.currentShapeBalls;
    const std::optional<game::ShapeKind> kind = game::ShapeKindOf(gm.balls.shape);
    if (!kind || static_cast<int>(shape.size()) != game::FootprintOf(*kind).count) {
        return "the waiting shape of kind " + std::to_string(gm.balls.shape) + " has " +
               std::to_string(shape.size()) + " balls";
    }
    std::vector<game::CanvasPoint> places;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const BallScript* ball = shape[i].get();
        if (!ball || ball->object().destroyed()) {
            return "ball " + std::to_string(i) + " of the waiting shape is gone";
        }
        places.push_back({ball->object().localPosition.x, ball->object().localPosition.y});
    }
    std::optional<int> out = game::OutOfLayout(*kind, places);
    // A ball out of place is reported first; a moving one is looked for only when the layout is
    // right.
    for (std::size_t i = 0; i < shape.size() && !out; ++i) {
        if (shape[i]->moving) {
            out = static_cast<int>(i);
        }
    }
    if (out) {
        const BallScript& ball = *shape[*out];
        const platform::Vec3 p = ball.object().localPosition;
        return "ball " + std::to_string(*out) + " of the waiting shape of kind " +
               std::to_string(gm.balls.shape) + " stands at " + At({p.x, p.y}) +
               (ball.moving ? ", falling," : "") + " out of its kind's layout over the columns";
    }
    // The lanes are judged only while the player can act; in other states the shape has to pass
    // just the tests above.
    if (gm.State() != GameManager::INTERACTING) {
        return "";
    }
    // The lanes mark the columns the shape will fall into, no more and no fewer.
    std::set<float> columns;
    for (const auto& ball : shape) {
        // Being a set, it counts a column once however many balls hang over it: balls at x = 100,
        // 100 and 200 need two lanes. The lanes are matched by exact x, so a lane must share its
        // ball's coordinate to the last bit.
        columns.insert(ball->object().localPosition.x);
    }
    std::set<float> shown;
    for (const auto& lane : gm.laneIndicators) {
        const platform::Image* image = lane ? manager::ImageOf(*lane) : nullptr;
        if (image && image->enabled && lane->activeInHierarchy()) {
            shown.insert(lane->localPosition.x);
        }
    }
    if (shown != columns) {
        // Equal counts can still cover different columns, so the message also gives the smallest x
        // of each side.
        return "the lanes show " + std::to_string(shown.size()) + " columns from x = " +
               (shown.empty() ? std::string("-") : std::to_string(*shown.begin())) +
               " under a shape over " + std::to_string(columns.size()) +
               " from x = " + std::to_string(*columns.begin());
    }
    // The tint is what tells the player that a drop here is refused; it is judged once the
    // board under the shape has settled.
    if (!gm.laneIndicators.empty() && gm.laneIndicators[0]) {
        // The first lane's tint stands for all of them. Both mismatches are faults: a forbidden
        // tint over a place that fits, and no such tint over one that does not. A first lane
        // without an image counts as not tinted.
        const bool fits = !gm.ShapePlaceForbidden(gm.balls);
        const platform::Image* lane = manager::ImageOf(*gm.laneIndicators[0]);
        const bool forbidden = lane && lane->color == GameManager::ForbiddenTint();
        if (forbidden == fits) {
            return std::string("the waiting shape ") + (fits ? "fits" : "does not fit") +
                   " where it stands, but its lanes show " +
                   (forbidden ? "the forbidden tint" : "no forbidden tint");
        }
    }
    return "";
}

// A group of four or more of one colour on a board at rest.
std::string StandingGroup(GameManager& gm) {
    // Every cell is offered as a starting point, so a group is found wherever it stands and not
    // just around the last drop.
    std::vector<game::Cell> cells;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            cells.push_back({row, column});
        }
    }
    const game::Board board = gm.CurrentBoard();
    const auto groups = game::FindGroups(board, cells);
    if (groups.empty()) {
        return "";
    }
    // Relies on FindGroups returning neither an empty group nor an empty cell, since front() and
    // the colour read below need both. Only the first group is described.
    const game::Cell first = groups.front().front();
    return "a group of " + std::to_string(groups.front().size()) + " of colour " +
           std::to_string(game::CodeOf(*board.At(first))) + " at " + Cell(first.row, first.column) +
           " stands unexploded under the waiting shape";
}

}  // namespace

std::string BoardChecker::Check(GameManager& gm) {
    // A different game object starts again from zero; otherwise a new game at 0 after one that
    // ended at 350 would look like a falling score.
    if (game_.get() != &gm) {
        game_ = &gm;
        lastScore_ = 0;
    }
    if (gm.score < lastScore_) {
        return "the score fell from " + std::to_string(lastScore_) + " to " +
               std::to_string(gm.score);
    }
    lastScore_ = gm.score;
    if (gm.ballCount < 0) {
        return "the count of falling balls is " + std::to_string(gm.ballCount);
    }

    // (ball, cell index) of every full cell, sorted by ball.
    std::vector<std::pair<const BallScript*, int>> owners;
    if (std::string fault = CheckCells(gm, owners); !fault.empty()) {
        return fault;
    }
    auto owned = [&owners](const BallScript* ball) {
        // Cell indices start at 0, so a key with -1 sorts just before the ball's own entry, and
        // the search stops on that entry if there is one.
        auto it = std::lower_bound(owners.begin(), owners.end(), std::make_pair(ball, -1));
        return it != owners.end() && it->first == ball;
    };
    bool anyFalling = false;
    for (const BallScript* ball : gm.world().FindObjectsOfType<BallScript>()) {
        // Noted before the skip below, so that falling balls which properly hold a cell count too.
        anyFalling = anyFalling || ball->moving;
        if (owned(ball) || InShape(gm, ball)) {
            continue;
        }
        const platform::Vec3 p = ball->object().localPosition;
        return std::string(ball->moving ? "a ball falls" : "a ball rests") + " at " +
               At({p.x, p.y}) + (ball->moving ? " to " + At(ball->toPos) : "") +
               ", outside every full cell and the waiting shape";
    }
    if (gm.balls.currentShapeBalls) {
        if (std::string fault = CheckShape(gm); !fault.empty()) {
            return fault;
        }
        // A falling ball's cell is already marked full, so a group could seem to stand before its
        // balls have landed. The search therefore waits until nothing moves.
        if (gm.State() == GameManager::INTERACTING && !anyFalling) {
            return StandingGroup(gm);
        }
    }
    return "";
}

}  // namespace app
