/*
 * Drops a ball straight down to its cell: Move claims the cell and sets the target, Update lowers
 * the ball each frame and, once it has landed, calls the game's RemoveBall if this landing counts.
 */
#include "manager/BallScript.h"

#include "conf/Config.h"
#include "manager/GameManager.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace manager {

void BallScript::Move(int row, int col, bool isDroppingBall) {
    (void)isDroppingBall;  // a dropping ball and a released one fall alike
    if (!gm) {
        return;
    }
    GridBox& cell = gm->GetGridArea()[row][col];
    toPos = cell.gridPosition;
    cell.BallAtGrid = this;
    cell.isFull = true;
    moving = true;
    reportsLanding = true;
}

void BallScript::Update() {
    if (!moving || !gm) {
        return;
    }
    platform::Vec3& position = object().localPosition;
    float y = position.y - conf::Config::FALL_SPEED * world().time().deltaTime();
    const bool landed = y < toPos.y;
    if (landed) {
        moving = false;
        // One frame's step can carry the ball past its cell, so it is put back exactly on it.
        y = toPos.y;
    }
    position.y = y;
    if (landed && reportsLanding) {
        gm->RemoveBall();
    }
}

}  // namespace manager
