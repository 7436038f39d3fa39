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
    if (row.score < 0 || row.score > INT_MAX || row.gold < 0 || row.gold > INT_MAX) {
        return "its score or gold is out of range";
    }
    if (row.daily != 0 && row.daily != 1) {
        return "its daily mark is neither 0 nor 1";
    }
    if (row.seed < 0 || row.seed > UINT32_MAX) {
        return "its seed is out of range";
    }
    if (!game::IsCalendarMoment(row.started) || !game::IsCalendarMoment(row.ended)) {
        return "its start or end is not in the years 1 to 9999";
    }
    if (row.ended < row.started) {
        return "it ended before it started";
    }
    if (!InputLog::Decode(row.log)) {
        return "its moves do not read";
    }
    return "";
}

std::optional<GameRecord> FromRow(const platform::RecordRow& row) {
    if (std::string damage = Damage(row); !damage.empty()) {
        platform::Log::Warning("Finished game " + std::to_string(row.id) +
                               " is left out: " + damage);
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
    // Damaged rows are passed over, so the rows after them are read until the list is full.
    for (int offset = 0; static_cast<int>(games.size()) < count;) {
        const int wanted = count - static_cast<int>(games.size());
        std::vector<platform::RecordRow> rows = store_.BestRecords(offset, wanted, std::nullopt);
        for (const platform::RecordRow& row : rows) {
            if (std::optional<GameRecord> game = FromRow(row)) {
                games.push_back(std::move(*game));
            }
        }
        if (static_cast<int>(rows.size()) < wanted) {
            break;
        }
        offset += wanted;
    }
    return games;
}

std::optional<GameRecord> GameRecords::BestDaily(std::uint32_t seed) const {
    for (int offset = 0;; ++offset) {
        std::vector<platform::RecordRow> rows = store_.BestRecords(offset, 1, seed);
        if (rows.empty()) {
            return std::nullopt;
        }
        if (std::optional<GameRecord> game = FromRow(rows.front())) {
            return game;
        }
    }
}

std::optional<GameRecord> GameRecords::Find(std::int64_t id) const {
    std::optional<platform::RecordRow> row = store_.FindRecord(id);
    return row ? FromRow(*row) : std::nullopt;
}

void GameRecords::Add(const GameRecord& record) {
    store_.AddRecord({0, record.started, record.ended, record.score, record.gold,
                      record.daily ? 1 : 0, record.seed, record.version, record.log, ""});
}

}  // namespace manager
