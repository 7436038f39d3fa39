// Finding groups, exploding them, and letting the balls above fall.
#include <algorithm>

#include "conf/Config.h"
#include "game/Matching.h"
#include "manager/AnimationManager.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;

// Gives one group per call, the first that FindGroups reports, so further groups need another
// pass. No group gives nullopt rather than an empty list. The chosen balls stay flagged for the
// caller.
std::optional<BallList> GameManager::TraverseList() {
    // The search starts from the balls in the order they came to rest.
    std::vector<game::Cell> order;
    order.reserve(gridBalls.size());
    for (const auto& entry : gridBalls) {
        if (const BallScript* ball = entry.get()) {
            order.push_back({ball->gridX, ball->gridY});
        }
    }
    const std::vector<std::vector<game::Cell>> groups = game::FindGroups(CurrentBoard(), order);
    if (groups.empty()) {
        return std::nullopt;
    }
    BallList group = BallsAt(groups.front());
    for (const auto& ball : group) {
        ball->flag = true;
    }
    return group;
}

// A start ball that is missing, of another colour or already flagged adds nothing. Otherwise the
// unflagged members of its group are appended, so a group of five with two flagged adds three.
void GameManager::FindAdjacentBalls(int color, BallScript* ball, BallList& explosionList) {
    if (!ball || ball->color != color || ball->flag) {
        return;
    }
    for (const auto& member : BallsAt(game::GroupOf(CurrentBoard(), {ball->gridX, ball->gridY}))) {
        if (!member->flag) {
            member->flag = true;
            explosionList.push_back(member);
        }
    }
}

void GameManager::ClearAllFlags() {
    for (const auto& ball : gridBalls) {
        if (ball) {
            ball->flag = false;
        }
    }
}

// Only selects the balls; removing them is left to the caller. isBlackBallDead is raised here but
// not lowered when none is found.
BallList GameManager::DestroyBlackBalls() {
    BallList found = BallsAt(game::BlackBallsOnBottomRow(CurrentBoard()));
    if (!found.empty()) {
        isBlackBallDead = true;
    }
    return found;
}

void GameManager::PlayExplodeAnimation(const std::optional<BallList>& explosionList) {
    if (!explosionList) {
        return;
    }
    for (const auto& ball : *explosionList) {
        if (!ball) {
            continue;
        }
        if (auto* animation = ball->object().GetComponentInChildren<AnimationManager>()) {
            animation->PlayExplodeAnimation();
        }
    }
}

void GameManager::ExplodeBalls(const std::optional<BallList>& explosionList) {
    if (!explosionList) {
        return;
    }
    // One snapshot once all are gone: nothing reads it between two of them.
    bool destroyed = false;
    for (const auto& ball : *explosionList) {
        if (ball) {
            // EmptyCell stands on the left so that it runs for each ball; with destroyed first,
            // the short circuit would skip the balls after the first success.
            destroyed = EmptyCell(ball->gridX, ball->gridY) || destroyed;
        }
    }
    if (destroyed) {
        balls.arr = Snapshot();
    }
}

void GameManager::BallDestroyer(int gridx, int gridy) {
    if (EmptyCell(gridx, gridy)) {
        balls.arr = Snapshot();
    }
}

bool GameManager::EmptyCell(int gridx, int gridy) {
    if (!game::Board::Inside(gridx, gridy)) {
        return false;
    }
    GridBox& cell = gridArea[gridx][gridy];
    BallScript* ball = cell.BallAtGrid.get();
    // The ball's entries leave gridBalls before the ball is destroyed. For a cell without a ball
    // the pointer is null, and empty references are dropped instead.
    std::erase_if(gridBalls,
                  [ball](const platform::Ref<BallScript>& entry) { return entry.get() == ball; });
    cell.isFull = false;
    if (ball) {
        world().Destroy(ball->object());
    }
    return true;
}

// Gravity is worked out on a copy of the board, then the planned falls are carried out on the real
// cells, each ball being fetched before its old cell is marked free. A result of 0 means nothing
// had to fall.
int GameManager::MoveBallsDown() {
    game::Board board = CurrentBoard();
    const std::vector<game::Fall> falls = game::ApplyGravity(board);
    for (const game::Fall& fall : falls) {
        BallScript* ball = GetBall(fall.from.row, fall.from.column);
        if (!ball) {
            continue;
        }
        ball->Move(fall.to.row, fall.to.column, true);
        gridArea[fall.from.row][fall.from.column].isFull = false;
        ball->gridX = fall.to.row;
    }
    return static_cast<int>(falls.size());
}

}  // namespace manager
