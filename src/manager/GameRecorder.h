#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "manager/GameRecord.h"
#include "manager/InputLog.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace manager {

// One game's seed and its log of moves, from its first shape to its record. The game's draws
// depend on its seed and its own turns alone: a kept game stores the seed and the draws taken
// so far, and its log so far, and takes them up again as they were.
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
    // Writes what Resume reads, the log ending in the trip that keeps the game now, which has
    // taken `draws` draws since its seed.
    void Keep(platform::PreferenceStore& prefs, std::uint64_t draws) const;
    static void Forget(platform::PreferenceStore& prefs);

    // The game's moves, as the game takes them.
    void Dropped(int column) { Add(Move::Kind::Drop, column); }
    void Bought(Move::Kind powerUp) { Add(powerUp, step_); }
    // Once a frame, after the game's step: the game's step of the turn, which a power-up or a
    // trip comes at.
    void Observe(int step) {
        ++frames_;
        step_ = step;
    }

    // The finished game's record; none for a game without a log.
    std::optional<GameRecord> Finish(int score, int goldEarned, std::int64_t now) const;

    // The game's seed, the draws it had taken when it was kept, and whether it is a daily game.
    std::uint32_t seed() const { return seed_; }
    std::uint64_t draws() const { return draws_; }
    bool daily() const { return daily_; }
    const InputLog& log() const { return log_; }
    // Steps of the turn since the last move or trip.
    int step() const { return step_; }

private:
    void Add(Move::Kind kind, int value);

    std::uint32_t seed_ = 0;
    std::uint64_t draws_ = 0;
    bool daily_ = false;
    bool logged_ = true;
    std::int64_t started_ = 0;
    InputLog log_;
    int frames_ = 0;
    int step_ = 0;
};

}  // namespace manager
