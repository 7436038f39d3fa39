#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayChecker.h"
#include "platform/Backend.h"
#include "platform/Random.h"

namespace manager {
class GameManager;
}

namespace app {

// Plays whole games as a restless player: taps, drags (finished or left hanging), raw pointer
// events anywhere, keys, double taps, the pause menu, home and back, restarts, power-ups with and
// without the gold for them, the application going to the background, at random frames, also
// while balls fall or explode. Everything comes from the seed. Each game starts from a fresh
// game screen with its own seed for the game's random numbers, and its moves are kept as a
// runner script: when a check fails, that script replays the game up to the failure.
class ChaosPlayer {
public:
    ChaosPlayer(platform::Backend& backend, std::uint32_t seed, bool check);

    // Plays `games` games and prints one summary line; 1 when a check failed or a game did not
    // end, with the failure and the path of its replay on `err`.
    int Run(int games, std::ostream& out, std::ostream& err);

private:
    void StartGame(int game);
    void Act(manager::GameManager& gm);
    void ActOffGame();
    // A second finger put down lifts again within a few moves, as a real one does.
    void LiftSecondFinger();

    // The moves, each run and written to the script.
    void Frames(int count);
    void Pointer(platform::PointerEvent::Type type, platform::Vec2 at, int finger = 0);
    void Tap(platform::Vec2 at);
    void Drag(float y, bool release);
    void PressKey(int index);
    void PauseApplication();
    void Click(const platform::Object* object);
    void HomeAndBack(manager::GameManager& gm);

    void Line(const std::string& line);
    bool Step();
    int Pick(int count) { return random_.Range(0, count); }
    float AnyX();
    float AnyY();
    platform::Vec2 PanelCentre();
    std::string WriteReplay(int game, std::ostream& err) const;

    platform::Backend& backend_;
    std::uint32_t seed_;
    bool check_;
    platform::Random random_;
    PlayChecker checker_;
    std::vector<std::string> script_;  // of the game in progress
    int pendingFrames_ = 0;
    bool secondFingerDown_ = false;
    std::string failure_;
    long frames_ = 0;
    long gameFrames_ = 0;
};

}  // namespace app
