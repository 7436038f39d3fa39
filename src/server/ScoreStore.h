#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// One verified game as the ranking keeps it.
struct ScoreEntry {
    int day = 0;  // the daily game's date as YYYYMMDD
    std::string player;
    std::string name;
    int score = 0;
    // When the board accepted it, in microseconds since 1970 (equal scores rank by it).
    std::int64_t finished = 0;
    // A fingerprint of the game itself (its seed and moves), so that it ranks only once.
    std::string game;
};

// Where a player's entry stands on its day.
struct Standing {
    int rank = 0;  // 1 for the best
    int score = 0;
    int of = 0;  // entries that day
};

struct TopRow {
    int rank = 0;
    std::string name;
    int score = 0;
};

struct SubmitResult {
    enum class Status {
        Stored,     // the player's first entry of the day, or better than the one before
        Kept,       // not better than the player's entry, which stays
        Repeated,   // this player sent this very game before; nothing changes
        OtherOwner  // another player sent this very game first; refused
    };
    Status status = Status::Stored;
    Standing standing;  // the player's entry after the submission (none for OtherOwner)
};

// The store cannot be reached now (a database restarting, a lost connection): the request may
// be tried again later.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The daily rankings: one entry per player and day, the best game. Every call may run on any
// thread; a call that cannot reach the store throws StoreUnavailable and changes nothing.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Records an accepted game atomically: its fingerprint, and the player's entry when better.
    virtual SubmitResult Submit(const ScoreEntry& entry) = 0;
    // The day's best `limit` entries, best first; equal scores by who finished first.
    virtual std::vector<TopRow> Top(int day, int limit) = 0;
    virtual std::optional<Standing> Rank(int day, const std::string& player) = 0;
    // Whether the store answers now.
    virtual bool Healthy() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws std::invalid_argument for
// another form and StoreUnavailable when the store cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& address);

}  // namespace server
