#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/VerifyReplay.h"
#include "manager/GameRecord.h"
#include "manager/InputLog.h"
#include "platform/Ref.h"
#include "platform/World.h"

namespace manager {

class EventScript;
class GameManager;

// Plays a recorded game again on the game screen: each move is made once the game has come to
// the point where the player made it, so the game takes the same turns to the same end.
//
// While it lives, the game screen plays in a store of the replay's own: a copy of the world's
// (the language, the sound switches) with the game's starting gold and no saved game. Nothing of
// the replay reaches the world's store.
class ReplayPlayer {
public:
    enum class Status { Playing, Finished, Failed };

    // Loads the game screen with the game's seed and starting gold.
    ReplayPlayer(platform::World& world, const GameRecord& record);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Call between frames (or from a component updated after the game's): makes the next move
    // when the game has come to it. `paced` waits, as the player did, the frames logged before
    // each move; without it each move comes as soon as the game allows.
    Status BeforeFrame(bool paced);

    Status status() const { return status_; }
    // Why the log does not fit the game, when it failed.
    const std::string& failure() const { return failure_; }
    // Moves made so far, of all.
    std::size_t made() const { return next_; }
    std::size_t total() const { return log_.moves.size(); }
    // The game screen's controller, once loaded.
    GameManager* Game();

private:
    bool Fail(const std::string& why);
    bool Drop(GameManager& gm, int column);

    platform::World& world_;
    // The game screen's controller and touch handler, found when first needed on each load.
    platform::Ref<GameManager> game_;
    platform::Ref<EventScript> touch_;
    std::shared_ptr<platform::MemoryPreferenceStore> store_;
    InputLog log_;
    std::size_t next_ = 0;
    int waited_ = 0;
    // Frames since the game last made progress toward the next move.
    int idle_ = 0;
    Status status_ = Status::Playing;
    std::string failure_;
};

// One word for a game's outcome, the same as the model's verification gives.
using game::OutcomeChecksum;

}  // namespace manager
