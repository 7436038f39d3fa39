// The turn's falls and explosions as the screen plays them: balls sent to the cells the game
// gives them, explosions played and their balls taken away.
#include "conf/PrefKeys.h"
#include "game/Matching.h"
#include "game/PowerUps.h"
#include "manager/AnimationManager.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "platform/Object.h"

namespace manager {

using conf::PrefKeys;

// FindGroups may find several groups in the rest order, but only the first is returned, so one
// call never mixes two groups. An empty optional means no group at all, which PlayExplodeAnimation
// and ExplodeBalls both take as nothing to do.
std::optional<BallList> GameManager::TraverseList() {
    const std::vector<std::vector<game::Cell>> groups =
        game::FindGroups(CurrentBoard(), game_.RestOrder());
    if (groups.empty()) {
        return std::nullopt;
    }
    return BallsAt(groups.front());
}

// The flag is the visited mark: a ball already flagged ends the call at once, so calling this for
// every ball of one group appends that group a single time. Flags stay set until ClearAllFlags.
void GameManager::FindAdjacentBalls(int color, BallScript* ball, BallList& explosionList) {
    if (!ball || ball->color != color || ball->flag) {
        return;
    }
    // gridX holds the row and gridY the column, the order in which a Cell takes them.
    for (const auto& member : BallsAt(game::GroupOf(CurrentBoard(), {ball->gridX, ball->gridY}))) {
        if (!member->flag) {
            member->flag = true;
            explosionList.push_back(member);
        }
    }
}

BallList GameManager::DestroyBlackBalls() {
    return BallsAt(game::BlackBallsOnBottomRow(CurrentBoard()));
}

BallList GameManager::ExplodeTwoRows() {
    return BallsAt(game::TwoBottomRows(CurrentBoard()));
}

BallList GameManager::FindBlackBalls() {
    return BallsAt(game::BlackBalls(CurrentBoard()));
}

BallList GameManager::DestroyMaxColor() {
    return BallsAt(game::MostFrequentColour(CurrentBoard()));
}

// Reaches only the balls listed in gridBalls; a flagged ball outside that list keeps its mark.
void GameManager::ClearAllFlags() {
    for (const auto& ball : gridBalls) {
        if (ball) {
            ball->flag = false;
        }
    }
}

int GameManager::MoveBallsDown(const game::BallsFell& fell) {
    // Every ball is taken from its cell before any is given its new one: a ball may fall into
    // the cell that another leaves.
    BallList falling;
    for (const game::BallFall& fall : fell.falls) {
        if (fall.from) {
            falling.emplace_back(gridArea[fall.from->row][fall.from->column].BallAtGrid.get());
        } else if (balls.currentShapeBalls && fall.shapeBall >= 0 &&
                   fall.shapeBall < static_cast<int>(balls.currentShapeBalls->size())) {
            falling.push_back((*balls.currentShapeBalls)[fall.shapeBall]);
        } else {
            // The empty entry keeps `falling` in step with fell.falls. With three falls whose
            // second has no ball, the third ball still meets falls[2], and the method returns 2.
            falling.emplace_back();
        }
    }
    int fallen = 0;
    for (std::size_t i = 0; i < fell.falls.size(); ++i) {
        BallScript* ball = falling[i].get();
        const game::Cell to = fell.falls[i].to;
        if (!ball) {
            continue;
        }
        // The last argument tells a ball that left a board cell (true) from one of the waiting
        // shape (false).
        ball->Move(to.row, to.column, fell.falls[i].from.has_value());
        ball->gridX = to.row;
        ball->gridY = to.column;
        ++fallen;
    }
    return fallen;
}

// ballsToExplode must already hold the group, its balls still on the screen: ShowPoints places the
// rising points by their positions.
void GameManager::ShowExplosion(const game::Exploded& exploded) {
    PlayExplodeAnimation(ballsToExplode);
    if (Prefs().GetInt(PrefKeys::SOUND_MUTE, 0) == 0) {
        soundEffect->Play();
    }
    ShowPoints(exploded.points);
}

void GameManager::BallDestroyer(int gridx, int gridy) {
    if (!game::Board::Inside(gridx, gridy)) {
        return;
    }
    if (BallScript* ball = gridArea[gridx][gridy].BallAtGrid.get()) {
        world().Destroy(ball->object());
        // Taken after Destroy, because Snapshot leaves out destroyed balls.
        balls.arr = Snapshot();
    }
}

// Only starts the animations; the balls stay on the board until ExplodeBalls or BallDestroyer
// takes them. A ball without an AnimationManager among its children is passed over.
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
            world().Destroy(ball->object());
            destroyed = true;
        }
    }
    // A list that is empty or holds only empty references leaves balls.arr as it was.
    if (destroyed) {
        balls.arr = Snapshot();
    }
}

}  // namespace manager
