/*
 * Loads the game screen, then shows a model with all 80 cells filled, keeping the shape, bar, gold
 * and seed the screen already had.
 */
#include "FullBoard.h"

#include <string>
#include <vector>

#include "game/Game.h"

manager::GameManager& StartGameWithFullBoard(platform::Backend& backend) {
    platform::World& world = backend.world();
    world.LoadScreen("Game");
    for (int i = 0; i < 10; ++i) {
        backend.Step();
    }
    manager::GameManager& gm = *world.FindObjectOfType<manager::GameManager>();
    // Each row shifts the colour pattern, so no four of a colour touch.
    std::vector<std::string> rows;
    for (int row = 0; row < 10; ++row) {
        std::string cells;
        for (int column = 0; column < 8; ++column) {
            // Neighbours differ by 1 sideways, 2 vertically and 1 or 3 diagonally, modulo 5: row 0
            // starts 0, 1, 2 and row 1 starts 2, 3, 4.
            cells += game::LetterOf(*game::ColourOf((column + 2 * row) % 5));
        }
        rows.push_back(cells);
    }
    const game::Game& now = gm.Model();
    gm.Show(*game::Game::Waiting({rows, *now.shape(), now.bar(), now.gold(), now.seed()}));
    backend.Step();
    return gm;
}
