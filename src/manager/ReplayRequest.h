#pragma once

#include <memory>
#include <optional>

#include "manager/GameRecord.h"
#include "manager/GameRecorder.h"
#include "platform/PreferenceStore.h"

namespace platform {
class World;
}  // namespace platform

namespace manager {

// What the screens hand one another across a screen load to play a game: the finished game that
// the records screen asked to watch, the start of the game that the game screen opens next, and
// the store a game played again plays in. One per world, kept in memory only: a replay is never
// taken up again after the application quits.
class ReplayRequest {
public:
    static ReplayRequest& Of(platform::World& world);

    void Set(const GameRecord& record) { pending_ = record; }
    // The game asked for, once: a second look finds none.
    std::optional<GameRecord> Take() {
        std::optional<GameRecord> taken = std::move(pending_);
        pending_.reset();
        return taken;
    }

    // What the game that the game screen opens next starts with (GameRecorder::RequestNext).
    std::optional<GameRecorder::Start> nextStart;
    // While a game is played again, the store that the game screen uses instead of the
    // player's; it lives as long as the replay does.
    std::weak_ptr<platform::PreferenceStore> replayStore;

private:
    std::optional<GameRecord> pending_;
};

}  // namespace manager
