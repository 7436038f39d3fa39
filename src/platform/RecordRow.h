#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One row of the store's table of finished games, as the storage holds it; what the game makes
// of the numbers is its own business.
struct RecordRow {
    std::int64_t id = 0;  // given by the storage when the row is written
    std::int64_t started = 0;
    std::int64_t ended = 0;
    std::int64_t score = 0;
    std::int64_t gold = 0;
    std::int64_t daily = 0;
    std::int64_t seed = 0;
    std::string version;
    std::string log;
    // Why a stored row does not read as the game writes one (a column of another type); empty
    // when it does.
    std::string damage;

    bool operator==(const RecordRow&) const = default;
};

}  // namespace platform
