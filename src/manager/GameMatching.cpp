// Finding groups, exploding them, and letting the balls above fall.
#include <algorithm>

#include "conf/Config.h"
#include "manager/AnimationManager.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;

namespace {
constexpr int kBlack = 5;
}

std::optional<BallList> GameManager::TraverseList() {
    // Indexing keeps the walk safe if a fill ever appends to the list.
    for (std::size_t i = 0; i < gridBalls.size(); ++i) {
        BallScript* ball = gridBalls[i].get();
        if (!ball || ball->flag) {
            continue;
        }
        BallList group;
        FindAdjacentBalls(ball->color, ball, group);
        if (static_cast<int>(group.size()) >= Config::MIN_NUM_OF_BALLS_TO_EXPLODE) {
            return group;
        }
    }
    return std::nullopt;
}

void GameManager::FindAdjacentBalls(int color, BallScript* ball, BallList& explosionList) {
    if (!ball || color == kBlack || ball->color != color || ball->flag) {
        return;
    }
    ball->flag = true;
    explosionList.emplace_back(ball);
    const int row = ball->gridX;
    const int column = ball->gridY;
    FindAdjacentBalls(color, GetBall(row - 1, column), explosionList);
    FindAdjacentBalls(color, GetBall(row, column - 1), explosionList);
    FindAdjacentBalls(color, GetBall(row, column + 1), explosionList);
    FindAdjacentBalls(color, GetBall(row + 1, column), explosionList);
}

void GameManager::ClearAllFlags() {
    for (const auto& ball : gridBalls) {
        if (ball) {
            ball->flag = false;
        }
    }
}

BallList GameManager::DestroyBlackBalls() {
    BallList found;
    for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
        BallScript* ball = GetBall(Config::NUMBER_OF_ROWS - 1, column);
        if (ball && ball->color == kBlack) {
            found.emplace_back(ball);
            isBlackBallDead = true;
        }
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
    for (const auto& ball : *explosionList) {
        if (ball) {
            BallDestroyer(ball->gridX, ball->gridY);
        }
    }
}

void GameManager::BallDestroyer(int gridx, int gridy) {
    if (gridx < 0 || gridx >= Config::NUMBER_OF_ROWS || gridy < 0 ||
        gridy >= Config::NUMBER_OF_COLUMNS) {
        return;
    }
    GridBox& cell = gridArea[gridx][gridy];
    BallScript* ball = cell.BallAtGrid.get();
    std::erase_if(gridBalls,
                  [ball](const platform::Ref<BallScript>& entry) { return entry.get() == ball; });
    cell.isFull = false;
    if (ball) {
        world().Destroy(ball->object());
    }
    balls.arr = Snapshot();
}

int GameManager::MoveBallsDown() {
    int count = 0;
    for (int row = Config::NUMBER_OF_ROWS - 1; row >= 0; --row) {
        for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
            BallScript* ball = GetBall(row, column);
            if (!ball || row == Config::NUMBER_OF_ROWS - 1 || gridArea[row + 1][column].isFull) {
                continue;
            }
            const int ground = FindGround(*ball);
            ball->Move(ground, column, true);
            gridArea[row][column].isFull = false;
            ball->gridX = ground;
            ++count;
        }
    }
    return count;
}

}  // namespace manager
