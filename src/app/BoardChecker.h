#pragma once

#include <string>

#include "manager/GameManager.h"

namespace app {

// Checks after a frame that the board is consistent: every full cell's ball exists and stands at
// its cell or falls to it, no ball holds two cells, every ball at rest on the board is the ball
// of its cell, and the score never falls within a game. Returns what broke, or an empty text.
class BoardChecker {
public:
    std::string Check(manager::GameManager& gm);

private:
    // Each game is a new game screen, whose score starts again from zero.
    platform::Ref<manager::GameManager> game_;
    int lastScore_ = 0;
};

}  // namespace app
