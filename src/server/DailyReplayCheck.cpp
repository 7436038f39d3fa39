#include "server/DailyReplayCheck.h"

#include <cstdio>

#include "game/InputLog.h"
#include "game/ReplayFile.h"

namespace server {

namespace {

// FNV-1a, 64 bits, of the seed and each move's kind and value, as 16 hex digits. The frames
// between moves are left out (they only pace the watching): a copy with other pauses is the same
// game.
std::string Fingerprint(const game::GameRecord& record, const game::InputLog& log) {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& text) {
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    };
    mix(std::to_string(record.seed) + ":");
    for (const game::Move& move : log.moves) {
        mix(std::string(1, static_cast<char>(move.kind)) + std::to_string(move.value) + ",");
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

DailyReplayCheck Refuse(std::string why) {
    DailyReplayCheck check;
    check.error = std::move(why);
    return check;
}

}  // namespace

DailyReplayCheck DailyReplayCheck::Read(const std::string& text, std::int64_t nowSeconds) {
    std::string error;
    std::optional<game::GameRecord> record = game::ReplayFile::FromText(text, error);
    if (!record) {
        return Refuse("the replay does not read: " + error);
    }
    if (!record->daily) {
        return Refuse("the replay is not a daily game");
    }
    const game::CalendarDay today = game::UtcDay(nowSeconds);
    const game::CalendarDay yesterday = game::UtcDay(nowSeconds - 86400);
    DailyReplayCheck check;
    if (record->seed == game::DailySeed(today)) {
        check.day = today;
    } else if (record->seed == game::DailySeed(yesterday)) {
        check.day = yesterday;
    } else {
        return Refuse("the replay is not the daily game of today or yesterday (UTC)");
    }
    if (record->ended > nowSeconds + kClockSlackSeconds) {
        return Refuse("the replay ends in the future");
    }
    if (record->started > record->ended) {
        return Refuse("the replay ends before it starts");
    }
    const game::InputLog log = *game::InputLog::Decode(record->log);
    // Every daily game starts with the same purse: a replay that names another would buy
    // power-ups that no player's game could afford, and the moves would verify all the same.
    if (log.startingGold != game::DailyPurse()) {
        return Refuse("the replay starts with " + std::to_string(log.startingGold) +
                      " gold, not the daily game's purse of " + std::to_string(game::DailyPurse()));
    }
    check.game = Fingerprint(*record, log);
    check.record = std::move(*record);
    check.accepted = true;
    return check;
}

DailyReplayCheck DailyReplayCheck::Run(const std::string& text, std::int64_t nowSeconds,
                                       ReplayVerifier& verifier) {
    DailyReplayCheck check = Read(text, nowSeconds);
    if (!check.accepted) {
        return check;
    }
    const ReplayVerdict verdict = verifier.Verify(check.record);
    if (!verdict.played) {
        return Refuse("the replay does not play to its end: " + verdict.failure);
    }
    if (verdict.score != check.record.score || verdict.gold != check.record.gold) {
        return Refuse("the replay ends with score " + std::to_string(verdict.score) + " and gold " +
                      std::to_string(verdict.gold) + ", not the " +
                      std::to_string(check.record.score) + " and " +
                      std::to_string(check.record.gold) + " it names");
    }
    return check;
}

}  // namespace server
