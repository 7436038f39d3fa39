/*
 * Turns rows of the store's table into game records and back. Top, BestDaily and Find pass what
 * they read through FromRow, which asks Damage for a reason to refuse the row and returns nothing
 * if there is one. Top and BestDaily take the rows in the order the store hands them out, and
 * their callbacks return true to be given another. The store is held by reference and has to
 * outlive this object.
 */
#include "manager/GameRecords.h"

#include <climits>
#include <string>

#include "game/DailyGame.h"
#include "manager/InputLog.h"
#include "platform/Log.h"

namespace manager {

namespace {

// Why a stored row is no game this build can show and play again; empty when it is one.
std::string Damage(const platform::RecordRow& row) {
    if (!row.damage.empty()) {
        return row.damage;
    }
    // FromRow narrows these values to int and relies on this range: 2147483648 is refused here
    // instead of being cast.
    if (row.score < 0 || row.score > INT_MAX || row.gold < 0 || row.gold > INT_MAX) {
        return "its score or gold is out of range";
    }
    if (row.daily != 0 && row.daily != 1) {
        return "its daily mark is neither 0 nor 1";
    }
    // The same holds for the seed, whose highest accepted value is 4294967295.
    if (row.seed < 0 || row.seed > UINT32_MAX) {
        return "its seed is out of range";
    }
    if (!game::IsCalendarMoment(row.started) || !game::IsCalendarMoment(row.ended)) {
        return "its start or end is not in the years 1 to 9999";
    }
    // A game that ended in the very second it started passes.
    if (row.ended < row.started) {
        return "it ended before it started";
    }
    // Decoding serves only as a test; the record carries the log's text on unchanged.
    if (!InputLog::Decode(row.log)) {
        return "its moves do not read";
    }
    return "";
}

// A damaged row is said once a run: the screens read the games on every visit.
std::optional<GameRecord> FromRow(platform::PreferenceStore& store,
                                  const platform::RecordRow& row) {
    if (std::string damage = Damage(row); !damage.empty()) {
        if (store.NoteDamaged(row.id)) {
            platform::Log::Warning("Finished game " + std::to_string(row.id) +
                                   " is left out: " + damage);
        }
        return std::nullopt;
    }
    return GameRecord{row.id,
                      row.started,
                      row.ended,
                      static_cast<int>(row.score),
                      static_cast<int>(row.gold),
                      row.daily == 1,
                      static_cast<std::uint32_t>(row.seed),
                      row.version,
                      row.log};
}

}  // namespace

std::vector<GameRecord> GameRecords::Top(int count) const {
    std::vector<GameRecord> games;
    // The callback compares with `count` only after adding a game, so without this a count of 0
    // would still return one.
    if (count <= 0) {
        return games;
    }
    // Damaged rows are passed over, so the rows after them are read until the list is full.
    store_.ForBestRecords(std::nullopt, [&](const platform::RecordRow& row) {
        if (std::optional<GameRecord> game = FromRow(store_, row)) {
            games.push_back(std::move(*game));
        }
        return static_cast<int>(games.size()) < count;
    });
    return games;
}

std::optional<GameRecord> GameRecords::BestDaily(std::uint32_t seed) const {
    std::optional<GameRecord> best;
    store_.ForBestRecords(seed, [&](const platform::RecordRow& row) {
        // Stops at the first row that reads as a game. If the best row is damaged, the next best
        // takes its place; if none reads, the result stays empty.
        best = FromRow(store_, row);
        return !best;
    });
    return best;
}

// An unknown id and a damaged row look the same to the caller.
std::optional<GameRecord> GameRecords::Find(std::int64_t id) const {
    std::optional<platform::RecordRow> row = store_.FindRecord(id);
    return row ? FromRow(store_, *row) : std::nullopt;
}

// The id passed is 0, whatever the record holds. Nothing is checked on the way in, so a record
// that Damage would refuse is stored but not listed; CountFinishedGame therefore raises an end
// that lies before the start.
void GameRecords::Add(const GameRecord& record) {
    store_.AddRecord({0, record.started, record.ended, record.score, record.gold,
                      record.daily ? 1 : 0, record.seed, record.version, record.log, ""});
}

}  // namespace manager
