/*
 * Fills the board directly rather than by play, entering each new ball in its cell and in the
 * controller's list between frames of the game screen.
 */
#include "FullBoard.h"

#include "manager/BallScript.h"

manager::GameManager& StartGameWithFullBoard(platform::Backend& backend) {
    platform::World& world = backend.world();
    world.LoadScreen("Game");
    for (int i = 0; i < 10; ++i) {
        backend.Step();
    }
    manager::GameManager& gm = *world.FindObjectOfType<manager::GameManager>();
    // Each row shifts the colour pattern, so no four of a colour touch.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 8; ++column) {
            manager::GridBox& cell = gm.gridArea[row][column];
            // Modulo 5, neighbours differ by 1 sideways and by 2 vertically: row 1 starts 2, 3, 4,
            // 0.
            const int color = (column + 2 * row) % 5;
            auto& ball = *gm.LoadBall(cell.gridPosition, color).GetComponent<manager::BallScript>();
            // gridX holds the row and gridY the column.
            ball.gridX = row;
            ball.gridY = column;
            cell.BallAtGrid = &ball;
            cell.isFull = true;
            gm.gridBalls.emplace_back(&ball);
        }
    }
    backend.Step();
    return gm;
}
