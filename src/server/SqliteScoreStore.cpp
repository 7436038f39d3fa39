#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <variant>

#include "server/ScoreSql.h"

namespace server {

namespace {

using Value = std::variant<std::int64_t, std::string>;

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreUnavailable("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One prepared statement, its numbered parameters bound, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* text, std::initializer_list<Value> values) : db_(db) {
        if (sqlite3_prepare_v2(db, text, -1, &stmt_, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
        int number = 1;
        for (const Value& value : values) {
            const std::string name = "$" + std::to_string(number++);
            const int index = sqlite3_bind_parameter_index(stmt_, name.c_str());
            const int rc =
                std::holds_alternative<std::int64_t>(value)
                    ? sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(value))
                    : sqlite3_bind_text(stmt_, index, std::get<std::string>(value).data(),
                                        static_cast<int>(std::get<std::string>(value).size()),
                                        SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) {
                Fail(db, "bind");
            }
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Steps once: true with a row, false when done.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail(db_, "step");
        }
        return false;
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* text) {
    if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, text);
    }
}

// Rolls back a transaction left by an exception.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    void Commit() {
        Exec(db_, "COMMIT");
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreUnavailable("sqlite: cannot open " + path + ": " + why);
    }
    try {
        // Other boards may share the file: they wait for each other's writes, up to 5 s.
        sqlite3_busy_timeout(db_, 5000);
        Exec(db_, "PRAGMA journal_mode = WAL");
        Exec(db_, "PRAGMA synchronous = FULL");
        Exec(db_, sql::kCreateScores);
        Exec(db_, sql::kCreateRanking);
        Exec(db_, sql::kCreateGames);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore() {
    sqlite3_close(db_);
}

SubmitResult SqliteScoreStore::Submit(const ScoreEntry& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    Transaction transaction(db_);
    SubmitResult result;
    Statement add(db_, sql::kAddGame, {entry.day, entry.game, entry.player});
    add.Step();
    if (sqlite3_changes(db_) == 0) {
        Statement owner(db_, sql::kGameOwner, {entry.day, entry.game});
        const bool mine = owner.Step() && owner.Text(0) == entry.player;
        result.status = mine ? SubmitResult::Status::Repeated : SubmitResult::Status::OtherOwner;
    } else {
        Statement upsert(
            db_, sql::kUpsertScore,
            {entry.day, entry.player, entry.name, std::int64_t{entry.score}, entry.finished});
        upsert.Step();
        result.status =
            sqlite3_changes(db_) > 0 ? SubmitResult::Status::Stored : SubmitResult::Status::Kept;
    }
    if (result.status != SubmitResult::Status::OtherOwner) {
        result.standing = RankLocked(entry.day, entry.player).value_or(Standing{});
    }
    transaction.Commit();
    return result;
}

std::vector<TopRow> SqliteScoreStore::Top(int day, int limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement top(db_, sql::kTop, {std::int64_t{day}, std::int64_t{limit}});
    std::vector<TopRow> rows;
    while (top.Step()) {
        rows.push_back(
            {static_cast<int>(rows.size()) + 1, top.Text(0), static_cast<int>(top.Int(1))});
    }
    return rows;
}

std::optional<Standing> SqliteScoreStore::Rank(int day, const std::string& player) {
    std::lock_guard<std::mutex> lock(mutex_);
    return RankLocked(day, player);
}

std::optional<Standing> SqliteScoreStore::RankLocked(int day, const std::string& player) {
    Statement entry(db_, sql::kEntry, {std::int64_t{day}, player});
    if (!entry.Step()) {
        return std::nullopt;
    }
    const std::int64_t score = entry.Int(0);
    Statement rank(db_, sql::kRank, {std::int64_t{day}, score, entry.Int(1), player});
    rank.Step();
    return Standing{static_cast<int>(rank.Int(0)) + 1, static_cast<int>(score),
                    static_cast<int>(rank.Int(1))};
}

bool SqliteScoreStore::Healthy() {
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        Statement ping(db_, "SELECT 1", {});
        return ping.Step();
    } catch (const StoreUnavailable&) {
        return false;
    }
}

}  // namespace server
