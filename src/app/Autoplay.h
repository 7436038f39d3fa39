#pragma once

#include <cstdint>
#include <ostream>

#include "app/PlayChecker.h"
#include "platform/Backend.h"

namespace app {

// Plays whole games through the event system, as a player would: for each shape it tries every
// column and keeps the drop with the best immediate outcome, and it buys a power-up when one is
// affordable and useful. Each game after the first starts from the summary's restart button.
class Autoplay {
public:
    Autoplay(platform::Backend& backend, std::uint32_t seed, bool check)
        : backend_(backend), seed_(seed), check_(check) {}

    // Plays `games` games and prints one summary line; 1 when a check failed or a game stalled.
    int Run(int games, std::ostream& out, std::ostream& err);

private:
    // One decision while the game waits for the player; `refused` when the last one left the
    // shape where it was.
    void Act(manager::GameManager& gm, bool refused);
    bool UsePowerUp(manager::GameManager& gm);
    void DropAt(int columns, bool refused);
    void Click(const platform::Object& object);
    void Send(platform::PointerEvent::Type type, platform::Vec2 screen);
    // Runs a frame, checking the board after it when asked; false at the first broken check.
    bool Step();

    platform::Backend& backend_;
    std::uint32_t seed_;
    bool check_;
    PlayChecker checker_;
    std::string failure_;
    long frames_ = 0;
};

}  // namespace app
