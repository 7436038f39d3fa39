#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "manager/GameRecord.h"
#include "manager/InputLog.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace manager {

// One game's own random draws and its log of moves, from its first shape to its record. The
// draws depend on the game's seed and its own turns alone: a kept game stores the seed and the
// draws taken so far, and its log so far, and takes them up again as they were.
class GameRecorder {
public:
    // What the game that the game screen opens next starts with, instead of a seed from the
    // run's generator: a daily game's seed, or a game played again from its record. A kept game
    // taken up instead drops the request. Kept in the playing world's ReplayRequest.
    struct Start {
        std::uint32_t seed = 0;
        bool daily = false;
    };
    static void RequestNext(Start start);
    // While a game is played again, the store that the game screen of the playing world uses
    // instead of the player's, so that nothing of the replay reaches the player's gold,
    // statistics, saved game or records; none otherwise.
    static std::shared_ptr<platform::PreferenceStore> ReplayStore();

    // A new game, with `gold` in the player's purse; a daily game has the daily purse instead,
    // unless it is watched again.
    void Begin(platform::Random& run, int gold, std::int64_t now);
    // A kept game taken up again. False when the store holds no log for it (kept by an older
    // build): it then plays on with draws of its own but leaves no record.
    bool Resume(const platform::PreferenceStore& prefs, platform::Random& run, int gold,
                std::int64_t now);
    // Writes what Resume reads, the log ending in the trip that keeps the game now.
    void Keep(platform::PreferenceStore& prefs) const;
    static void Forget(platform::PreferenceStore& prefs);

    // The game's moves, as the game takes them.
    void Dropped(int column) { Add(Move::Kind::Drop, column); }
    void Bought(Move::Kind powerUp) { Add(powerUp, step_); }
    // Once a frame, after the game's step: the state, whether an explosion plays and the draws
    // taken mark the step of the turn that a power-up or a trip comes at.
    void Observe(int state, bool exploding);

    // The finished game's record; none for a game without a log.
    std::optional<GameRecord> Finish(int score, int goldEarned, std::int64_t now) const;

    platform::Random& random() { return random_; }
    // The game's seed, and whether it is a daily game.
    std::uint32_t seed() const { return seed_; }
    bool daily() const { return daily_; }
    const InputLog& log() const { return log_; }
    // Steps of the turn since the last move or trip.
    int step() const { return step_; }

private:
    void Add(Move::Kind kind, int value);

    platform::Random random_;
    std::uint32_t seed_ = 0;
    bool daily_ = false;
    bool logged_ = true;
    std::int64_t started_ = 0;
    InputLog log_;
    int frames_ = 0;
    int step_ = 0;
    // What the last frame left: the state (the steps between turns as one), whether an
    // explosion played, and the draws taken.
    struct Observed {
        int state = -1;
        bool exploding = false;
        std::uint64_t draws = 0;
        bool operator==(const Observed&) const = default;
    };
    Observed observed_;
};

}  // namespace manager
