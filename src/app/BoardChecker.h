#pragma once

#include <string>

#include "manager/GameManager.h"

namespace app {

// Checks after a frame that the board is consistent: every full cell's ball exists, knows its
// cell and stands there or falls to it; no ball holds two cells; every other ball either falls
// to a cell of the board, belongs to the waiting shape or is gone; the waiting shape stands over
// columns in its kind's layout, with the forbidden tint exactly when it does not fit there; a
// settled board under a waiting shape holds no group that should have exploded; no ball count
// below zero; and the score never falls within a game. Returns what broke, or an empty text.
class BoardChecker {
public:
    std::string Check(manager::GameManager& gm);

private:
    // Each game is a new game screen, whose score starts again from zero.
    platform::Ref<manager::GameManager> game_;
    int lastScore_ = 0;
};

}  // namespace app
