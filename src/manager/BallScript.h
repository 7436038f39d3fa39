#pragma once

#include <limits>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace manager {

class GameManager;

// A ball on the screen: its colour and cell, as the game has them. Falls to the cell the game
// gives it and reports its landing.
class BallScript : public platform::Component {
public:
    // The game that made the ball.
    platform::Ref<GameManager> gm;
    platform::Vec2 toPos;
    bool moving = false;
    int color = 0;
    // Row of the ball's cell, 0 at the top.
    int gridX = 0;
    // Column of the ball's cell, 0 at the left.
    int gridY = 0;
    // Visit mark of the group search.
    bool flag = false;
    // Whether the landing counts towards the turn's falling balls; a black ball that the bar
    // drops only settles its own cell.
    bool reportsLanding = true;

    // Assigns the ball to the cell and sets it falling; the cell counts as taken at once.
    void Move(int row, int col, bool isDroppingBall);
    void Update() override;
    float QuietSeconds() const override {
        return moving ? 0 : std::numeric_limits<float>::infinity();
    }
};

}  // namespace manager
