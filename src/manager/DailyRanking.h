#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "manager/GameRecord.h"
#include "platform/World.h"

namespace manager {

// The daily ranking as the player meets it: whether it is offered, the install's id and the
// name it ranks under, the submission that waits in the store until the board has answered it,
// and what the board said. The board is the world's; without one nothing here is offered.
class DailyRanking {
public:
    static constexpr int kMaxName = 20;

    // What became of a submission.
    struct Outcome {
        enum class Kind { Sent, Waiting, Refused };
        Kind kind = Kind::Waiting;
        int rank = 0;    // sent: the player's place today
        int status = 0;  // the board's HTTP status; 0 when it could not be reached
    };
    using Told = std::function<void(const Outcome&)>;

    explicit DailyRanking(platform::World& world) : world_(world) {}

    // A board to reach and the player's switch on.
    bool offered() const;
    // The name kept from the first submission; empty before it.
    std::string name() const;
    void SetName(const std::string& name);
    // The typed name as it ranks: without the white space at its ends; empty when it breaks the
    // rules (1 to 20 characters, none of them a control character).
    static std::string CleanName(const std::string& typed);
    // The install's id, made at random the first time it is asked for and kept.
    std::string PlayerId();

    // Keeps the finished daily game as the submission waiting (a better game of the same day
    // that still waits stays instead) and sends what waits; `told` hears the answer.
    void Submit(const GameRecord& record, const Told& told);
    // Sends the submission waiting, if any; false when there is none or no board.
    bool SendWaiting(const Told& told);
    bool waiting() const;

    // A row of the day's table, and the player's place in it (rank 0: no game of theirs today).
    struct Entry {
        int rank = 0;
        std::string name;
        int score = 0;
    };
    struct Place {
        int rank = 0;
        int of = 0;
    };
    // The best ten of the day "YYYY-MM-DD", and the player's place; none when the board cannot
    // be reached or its answer does not read.
    void Top(const std::string& day,
             const std::function<void(const std::optional<std::vector<Entry>>&)>& done);
    void PlaceOf(const std::string& day,
                 const std::function<void(const std::optional<Place>&)>& done);

    // The outcome in the player's language, a text of the game's own for each status (the
    // board's reason, in English, goes to the log).
    static std::string Say(const Outcome& outcome);
    // 12 as "12th" (English) or "12." (Turkish).
    static std::string Ordinal(int place);

private:
    platform::World& world_;
};

}  // namespace manager
