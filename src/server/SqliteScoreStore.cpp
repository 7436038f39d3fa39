/*
 * Carries out the ranking's calls as prepared statements on SQLite connections, the writer and
 * each reader behind a mutex of its own. A submission changes the game, the entry, the count at
 * each score and the day's total in one transaction, because ranks are worked out from those
 * counts and must match the entries. A failed open, prepare, bind or step surfaces as
 * StoreUnavailable, and the destructors then finalise, roll back and unlock in that order. The
 * checkpoint thread starts once every connection is open and is joined before they close.
 */
#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <chrono>
#include <variant>

#include "server/ScoreSql.h"

namespace server {

namespace {

using Value = std::variant<std::int64_t, std::string>;

// Reads the connection's latest error, so it must be called before another call on `db` replaces
// that message.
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
            // SQLite takes `$1` as a name rather than a position, so the index is looked up. A
            // parameter used several times, as `$1` is in kRank, has one index and is bound once.
            // A name absent from the text gives index 0, which the bind refuses.
            const std::string name = "$" + std::to_string(number++);
            const int index = sqlite3_bind_parameter_index(stmt_, name.c_str());
            // SQLITE_TRANSIENT makes SQLite copy the text: the list of values is gone by the time
            // Step runs.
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
        // The text is fetched before its size, since the fetch may convert the value and
        // sqlite3_column_bytes then counts the converted bytes. A NULL column reads as an empty
        // string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

sqlite3* Open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, which holds the message and must be closed;
        // the message is copied first because closing frees it.
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreUnavailable("sqlite: cannot open " + path + ": " + why);
    }
    // Other connections and other boards may write: a call waits for them up to 5 s.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void Exec(sqlite3* db, const char* text) {
    if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db, text);
    }
}

// Rolls back a transaction left by an exception.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through. If it fails, the destructor does not run and there is nothing to roll
    // back.
    explicit Transaction(sqlite3* db) : db_(db) { Exec(db, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    void Commit() {
        Exec(db_, "COMMIT");
        // Set only after COMMIT succeeds, so a failed commit is still rolled back.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// The rank is one more than the entries ahead. On a day with scores 900, 700 and 700, the later
// 700 has one higher score and one earlier equal before it, so it is 3 of 3. The caller holds a
// transaction around both reads.
std::optional<Standing> RankIn(sqlite3* db, int day, const std::string& player) {
    Statement entry(db, sql::kEntry, {std::int64_t{day}, player});
    if (!entry.Step()) {
        return std::nullopt;
    }
    const std::int64_t score = entry.Int(0);
    Statement rank(db, sql::kRank, {std::int64_t{day}, score, entry.Int(1), player});
    rank.Step();
    return Standing{static_cast<int>(rank.Int(0)) + 1, static_cast<int>(score),
                    static_cast<int>(rank.Int(1))};
}

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) {
    try {
        // The writer comes first: it creates the file and tables, which the read-only connections
        // cannot do.
        writer_.db = Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Exec(writer_.db, "PRAGMA journal_mode = WAL");
        Exec(writer_.db, "PRAGMA synchronous = NORMAL");
        // Turns off the checkpoints SQLite would run inside a commit; the log is then copied back
        // by Checkpoints and the destructor.
        Exec(writer_.db, "PRAGMA wal_autocheckpoint = 0");
        Exec(writer_.db, sql::kCreateScores);
        Exec(writer_.db, sql::kCreateRanking);
        Exec(writer_.db, sql::kCreateGames);
        Exec(writer_.db, sql::kCreateCounts);
        Exec(writer_.db, sql::kCreateCountsIndex);
        Exec(writer_.db, sql::kCreateDays);
        for (Connection& reader : readers_) {
            reader.db = Open(path, SQLITE_OPEN_READONLY);
        }
        checkpointer_ = Open(path, SQLITE_OPEN_READWRITE);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handles are closed here.
        // Those not yet opened are null, which sqlite3_close ignores.
        for (Connection& reader : readers_) {
            sqlite3_close(reader.db);
        }
        sqlite3_close(writer_.db);
        throw;
    }
    checkpoints_ = std::thread([this] { Checkpoints(); });
}

void SqliteScoreStore::Checkpoints() {
    std::unique_lock<std::mutex> lock(stopMutex_);
    // A timeout returns false and runs a checkpoint; a stop returns true and ends the loop. The
    // predicate also catches a stop set before the wait began.
    while (!stopped_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
        // Copies what no reader still needs from the log into the file; writers go on meanwhile.
        sqlite3_wal_checkpoint_v2(checkpointer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    }
}

SqliteScoreStore::~SqliteScoreStore() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_one();
    // After the join no other thread uses `checkpointer_`, so the last checkpoint and the close
    // can follow.
    checkpoints_.join();
    sqlite3_wal_checkpoint_v2(checkpointer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close(checkpointer_);
    for (Connection& reader : readers_) {
        sqlite3_close(reader.db);
    }
    sqlite3_close(writer_.db);
}

std::pair<std::unique_lock<std::mutex>, sqlite3*> SqliteScoreStore::Reader() {
    // Readers are taken in rotation, busy or not: a call may wait for its turn on one while
    // another is idle. The caller must keep the returned lock for as long as it uses the handle.
    Connection& reader = readers_[nextReader_++ % kReaders];
    return {std::unique_lock<std::mutex>(reader.mutex), reader.db};
}

SubmitResult SqliteScoreStore::Submit(const ScoreEntry& entry) {
    std::lock_guard<std::mutex> lock(writer_.mutex);
    sqlite3* db = writer_.db;
    // Declared after the lock, so a rollback finishes before the next submission gets the
    // connection.
    Transaction transaction(db);
    SubmitResult result;
    Statement add(db, sql::kAddGame, {entry.day, entry.game, entry.player});
    add.Step();
    // No change means the day already has this game, and its stored player tells a repeat from
    // another's game.
    if (sqlite3_changes(db) == 0) {
        Statement owner(db, sql::kGameOwner, {entry.day, entry.game});
        const bool mine = owner.Step() && owner.Text(0) == entry.player;
        result.status = mine ? SubmitResult::Status::Repeated : SubmitResult::Status::OtherOwner;
    } else {
        // Read before the upsert overwrites it, as the old score is needed to count the entry out.
        Statement before(db, sql::kEntry, {entry.day, entry.player});
        // A score and a flag, not an optional: GCC's optimiser took the optional for unset.
        const bool hadEntry = before.Step();
        const std::int64_t old = hadEntry ? before.Int(0) : 0;
        Statement upsert(
            db, sql::kUpsertScore,
            {entry.day, entry.player, entry.name, std::int64_t{entry.score}, entry.finished});
        upsert.Step();
        result.status =
            sqlite3_changes(db) > 0 ? SubmitResult::Status::Stored : SubmitResult::Status::Kept;
        // Improving from 500 to 700 adds one at 700 and takes one from 500, leaving the day's
        // total alone; only a first entry raises that total. A Kept result touches no count.
        if (result.status == SubmitResult::Status::Stored) {
            Statement(db, sql::kCount, {entry.day, std::int64_t{entry.score}, std::int64_t{1}})
                .Step();
            if (hadEntry) {
                Statement(db, sql::kCount, {entry.day, old, std::int64_t{-1}}).Step();
            } else {
                Statement(db, sql::kAddEntry, {entry.day}).Step();
            }
        }
    }
    if (result.status != SubmitResult::Status::OtherOwner) {
        result.standing = RankIn(db, entry.day, entry.player).value_or(Standing{});
    }
    transaction.Commit();
    return result;
}

std::vector<TopRow> SqliteScoreStore::Top(int day, int limit) {
    auto [lock, db] = Reader();
    Statement top(db, sql::kTop, {std::int64_t{day}, std::int64_t{limit}});
    std::vector<TopRow> rows;
    while (top.Step()) {
        // Equal scores get successive ranks, in the same order RankIn counts them.
        rows.push_back(
            {static_cast<int>(rows.size()) + 1, top.Text(0), static_cast<int>(top.Int(1))});
    }
    return rows;
}

std::optional<Standing> SqliteScoreStore::Rank(int day, const std::string& player) {
    auto [lock, db] = Reader();
    // Both reads in one snapshot, so that the rank and the count agree.
    Exec(db, "BEGIN");
    try {
        std::optional<Standing> standing = RankIn(db, day, player);
        Exec(db, "COMMIT");
        return standing;
    } catch (...) {
        // Left open, the transaction would make the next BEGIN on this reader fail. The plain call
        // ignores its own error, so the first exception is the one rethrown.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteScoreStore::Healthy() {
    auto [lock, db] = Reader();
    try {
        Statement ping(db, "SELECT 1", {});
        return ping.Step();
    } catch (const StoreUnavailable&) {
        return false;
    }
}

}  // namespace server
