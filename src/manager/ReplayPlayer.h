#pragma once

#include <cstdint>
#include <string>

#include "manager/GameRecord.h"
#include "manager/InputLog.h"
#include "platform/World.h"

namespace manager {

class GameManager;

// Plays a recorded game again on the game screen: each move is made once the game has come to
// the point where the player made it, so the game takes the same turns to the same end.
//
// It plays into the world's store (gold, the saved game, statistics and a record of its own at
// the end): give the world a store of its own for it, never the player's.
class ReplayPlayer {
public:
    enum class Status { Playing, Finished, Failed };

    // Sets the store's purse to the game's starting gold and loads the game screen with the
    // game's seed.
    ReplayPlayer(platform::World& world, const GameRecord& record);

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

private:
    bool Fail(const std::string& why);
    bool Drop(GameManager& gm, int column);

    platform::World& world_;
    InputLog log_;
    std::size_t next_ = 0;
    int waited_ = 0;
    // Frames since the game last made progress toward the next move.
    int idle_ = 0;
    Status status_ = Status::Playing;
    std::string failure_;
};

// The board as ten rows of eight cells, top row first: '.' for an empty cell, otherwise
// R(ed), Y(ellow), P(urple), B(lue), G(reen) or K for black.
std::string BoardRows(const GameManager& gm);
// FNV-1a (32 bits) of "score gold" and the ten rows, each line ending in "\n", as eight hex
// digits: one word for a game's outcome.
std::string OutcomeChecksum(int score, int gold, const std::string& boardRows);

}  // namespace manager
