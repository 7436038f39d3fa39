#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "manager/GameRecord.h"
#include "platform/PreferenceStore.h"

namespace manager {

// The finished games in the store's table of records. A row that does not read as a game (a
// damaged file) is left out with a warning in the log; the others still read.
class GameRecords {
public:
    explicit GameRecords(platform::PreferenceStore& store) : store_(store) {}

    // The best `count` games, the highest score first and, among equal scores, the one that
    // ended first.
    std::vector<GameRecord> Top(int count) const;
    // The best daily game played with `seed` (the day's seed), if any.
    std::optional<GameRecord> BestDaily(std::uint32_t seed) const;
    std::optional<GameRecord> Find(std::int64_t id) const;
    // Keeps a finished game; it reaches the file with the store's next save, in the same
    // commit as the values saved with it.
    void Add(const GameRecord& record);

private:
    platform::PreferenceStore& store_;
};

}  // namespace manager
