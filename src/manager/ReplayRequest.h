#pragma once

#include <optional>

#include "manager/GameRecord.h"

namespace manager {

// The game the records screen asked to watch, handed to the replay screen across the screen
// load. Kept in memory only: a replay is never taken up again after the application quits.
class ReplayRequest {
public:
    static void Set(const GameRecord& record) { pending_ = record; }
    // The game asked for, once: a second look finds none.
    static std::optional<GameRecord> Take() {
        std::optional<GameRecord> taken = std::move(pending_);
        pending_.reset();
        return taken;
    }

private:
    static inline std::optional<GameRecord> pending_;
};

}  // namespace manager
