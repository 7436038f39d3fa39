#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStoreMerge.h"

namespace platform {

namespace {

using Status = SqliteOpenResult::Status;

// The `type` column holds the index of the value's alternative in PreferenceStore::Value.
constexpr int kIntType = 0;
constexpr int kFloatType = 1;
constexpr int kStringType = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kIntType, PreferenceStore::Value>, int>);
static_assert(
    std::is_same_v<std::variant_alternative_t<kFloatType, PreferenceStore::Value>, float>);
static_assert(
    std::is_same_v<std::variant_alternative_t<kStringType, PreferenceStore::Value>, std::string>);

// A file made by the game holds this table, its key's index, the table of finished games and its
// two indexes, and nothing else. A file from before the games were kept has no table of games,
// and one from before the daily index has no daily index; each gets what it lacks when it opens.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kKeyIndex = "sqlite_autoindex_prefs_1";
constexpr const char* kCreateRecords =
    "CREATE TABLE records (id INTEGER PRIMARY KEY, started INTEGER NOT NULL, "
    "ended INTEGER NOT NULL, score INTEGER NOT NULL, gold INTEGER NOT NULL, "
    "daily INTEGER NOT NULL, seed INTEGER NOT NULL, version TEXT NOT NULL, log TEXT NOT NULL)";
constexpr const char* kCreateRecordsIndex =
    "CREATE INDEX records_best ON records (score DESC, ended, id)";
// The day's games, best first, without a look at any other game.
constexpr const char* kCreateDailyIndex =
    "CREATE INDEX records_daily ON records (daily, seed, score DESC, ended, id)";
constexpr const char* kInsertRecord =
    "INSERT INTO records (started, ended, score, gold, daily, seed, version, log) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kRecordColumns =
    "SELECT id, started, ended, score, gold, daily, seed, version, log FROM records ";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectKey = "SELECT key, type, value FROM prefs WHERE key = ?1";
#ifdef __EMSCRIPTEN__
// The browser's file system offers no shared memory for a write-ahead log's index; a rollback
// journal needs none.
constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
#endif
// Another program holding the file's lock (a backup, a sync tool) gets this long to let go
// before a save fails and waits for the next.
constexpr int kBusyTimeoutMs = 250;
// The last save, as the game quits, has no later one to wait for: it gives another program's
// lock this long.
constexpr int kLastSaveTimeoutMs = 3000;

struct OpenError {
    Status status;
    std::string reason;
};

// Damage means the file is not ours to read; any other failure (locked, no space, no access)
// says nothing about its content.
OpenError ErrorOf(sqlite3* db, int code, const std::string& step) {
    int primary = code & 0xff;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Status::NotOurs : Status::Unusable, step + ": " + sqlite3_errmsg(db)};
}

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// Runs a query and hands every row to `row`.
template <class RowFn>
std::optional<OpenError> Query(sqlite3* db, const char* sql, const std::string& step, RowFn row) {
    Statement stmt;
    int rc = stmt.Prepare(db, sql);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            row(stmt.get());
        }
    }
    if (rc != SQLITE_DONE) {
        return ErrorOf(db, rc, step);
    }
    return std::nullopt;
}

// The preferences' pages only: a check of the whole file would read every finished game at every
// start. A damaged page among the games shows when the games are read.
std::optional<OpenError> CheckIntegrity(sqlite3* db) {
    std::vector<std::string> findings;
    if (auto error = Query(db, "PRAGMA quick_check(prefs)", "integrity check",
                           [&](sqlite3_stmt* s) { findings.push_back(ColumnText(s, 0)); })) {
        return error;
    }
    if (findings.size() == 1 && findings[0] == "ok") {
        return std::nullopt;
    }
    // The first finding says enough; it may span lines, the log line may not.
    std::string finding = findings.empty() ? "no answer" : findings[0];
    std::replace(finding.begin(), finding.end(), '\n', ' ');
    return OpenError{Status::NotOurs, "integrity check: " + finding};
}

// An empty database is fine (the table is made next); any other must be as the game makes it.
// A trigger, a view, another table or index, or a table declared otherwise (another key, other
// columns or types) could drop or refuse what is saved: such a file is not ours.
std::optional<OpenError> CheckShape(sqlite3* db, bool& empty, bool& hasRecords, bool& hasDaily) {
    bool ourTable = false;
    bool declaredOtherwise = false;
    bool recordsIndex = false;
    hasRecords = false;
    hasDaily = false;
    std::vector<std::string> others;
    if (auto error =
            Query(db, "SELECT type, name, sql FROM sqlite_master", "schema", [&](sqlite3_stmt* s) {
                const std::string type = ColumnText(s, 0);
                const std::string name = ColumnText(s, 1);
                const std::string sql = ColumnText(s, 2);
                if (type == "table" && name == "prefs") {
                    ourTable = true;
                    declaredOtherwise = declaredOtherwise || sql != kCreateTable;
                } else if (type == "table" && name == "records") {
                    hasRecords = true;
                    declaredOtherwise = declaredOtherwise || sql != kCreateRecords;
                } else if (type == "index" && name == "records_best") {
                    recordsIndex = true;
                    declaredOtherwise = declaredOtherwise || sql != kCreateRecordsIndex;
                } else if (type == "index" && name == "records_daily") {
                    hasDaily = true;
                    declaredOtherwise = declaredOtherwise || sql != kCreateDailyIndex;
                } else if (type != "index" || name != kKeyIndex) {
                    others.push_back(type + " '" + name + "'");
                }
            })) {
        return error;
    }
    // The table of games comes with its index, and only beside the preferences.
    if (hasRecords != recordsIndex) {
        others.push_back(hasRecords ? "table 'records' without its index" : "index 'records_best'");
    } else if (hasDaily && !hasRecords) {
        others.push_back("index 'records_daily'");
    } else if (hasRecords && !ourTable) {
        others.push_back("table 'records'");
    }
    empty = !ourTable && others.empty();
    if (!ourTable && !others.empty()) {
        return OpenError{Status::NotOurs, "it holds no preferences but a " + others[0]};
    }
    if (!others.empty()) {
        return OpenError{Status::NotOurs, "it holds a " + others[0] + " beside the preferences"};
    }
    if (declaredOtherwise) {
        return OpenError{Status::NotOurs, "its tables are declared otherwise"};
    }
    return std::nullopt;
}

std::optional<OpenError> Run(sqlite3* db, const char* sql, const std::string& step) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return ErrorOf(db, rc, step);
    }
    return std::nullopt;
}

// A row's value when its storage type is the one its type column names and it fits the game's
// type; a value another program wrote (a blob, NULL, text for a number, 9.9e99) is none.
std::optional<PreferenceStore::Value> RowValue(sqlite3_stmt* s, int type) {
    const int storage = sqlite3_column_type(s, 2);
    if (type == kIntType && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(s, 2);
        if (value >= INT_MIN && value <= INT_MAX) {
            return static_cast<int>(value);
        }
    } else if (type == kFloatType && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(s, 2);
        if (std::isfinite(value) && std::fabs(value) <= FLT_MAX) {
            return static_cast<float>(value);
        }
    } else if (type == kStringType && storage == SQLITE_TEXT) {
        return ColumnText(s, 2);
    }
    return std::nullopt;
}

// A row of the table of games. A column of another type than the game writes (another program
// changed the file) names the row damaged.
RecordRow ReadRecord(sqlite3_stmt* s) {
    RecordRow row;
    const char* const names[] = {"id", "started", "ended", "score", "gold", "daily", "seed"};
    std::int64_t* const numbers[] = {&row.id,   &row.started, &row.ended, &row.score,
                                     &row.gold, &row.daily,   &row.seed};
    for (int column = 0; column < 7; ++column) {
        if (sqlite3_column_type(s, column) == SQLITE_INTEGER) {
            *numbers[column] = sqlite3_column_int64(s, column);
        } else if (row.damage.empty()) {
            row.damage = std::string(names[column]) + " is not a whole number";
        }
    }
    for (int column : {7, 8}) {
        if (sqlite3_column_type(s, column) != SQLITE_TEXT && row.damage.empty()) {
            row.damage = std::string(column == 7 ? "version" : "log") + " is not text";
        }
    }
    row.version = ColumnText(s, 7);
    row.log = ColumnText(s, 8);
    return row;
}

// Reads every value. A row the game cannot have written reads as absent, so its key as its
// default; it stays in the file until the game writes that key. `path` names the file in a
// warning for each such row; without it they pass silently (a read back after a save).
std::optional<OpenError> ReadValues(sqlite3* db, const std::string* path,
                                    PreferenceStore::Values& values) {
    return Query(db, "SELECT key, type, value FROM prefs", "read", [&](sqlite3_stmt* s) {
        std::string key = ColumnText(s, 0);
        const bool knownType = sqlite3_column_type(s, 1) == SQLITE_INTEGER &&
                               sqlite3_column_int64(s, 1) >= kIntType &&
                               sqlite3_column_int64(s, 1) <= kStringType;
        std::optional<PreferenceStore::Value> value =
            knownType ? RowValue(s, sqlite3_column_int(s, 1)) : std::nullopt;
        if (value) {
            values[key] = std::move(*value);
        } else if (path) {
            Log::Warning("Preference '" + key + "' in " + *path +
                         (knownType ? " holds a value of another type" : " has an unknown type") +
                         "; it reads as its default");
        }
    });
}

// Checks the file, then makes it ready for writing and reads every value. The checks come before
// anything writes, and closing does not fold a write-ahead log into a file that failed them, so
// that a bad file is moved aside as it was found.
std::optional<OpenError> SetUp(sqlite3* db, const std::string& path,
                               std::map<std::string, PreferenceStore::Value>& values) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool empty = false;
    bool hasRecords = false;
    bool hasDaily = false;
    if (auto error = CheckShape(db, empty, hasRecords, hasDaily)) {
        return error;
    }
    if (!empty) {
        if (auto error = CheckIntegrity(db)) {
            return error;
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // FULL: in write-ahead mode every commit is synced, so a save is on the disk when it returns.
    for (const char* sql : {kJournalMode, "PRAGMA synchronous = FULL"}) {
        if (auto error = Run(db, sql, sql)) {
            return error;
        }
    }
    // The tables come in one transaction: a file is never left with only some of them, which
    // would not pass the check at the next start. Each only if it is not there yet, as another
    // program may have made it since the check.
    if (empty || !hasRecords || !hasDaily) {
        std::string create = "BEGIN IMMEDIATE;";
        for (const char* sql :
             {kCreateTable, kCreateRecords, kCreateRecordsIndex, kCreateDailyIndex}) {
            // "CREATE TABLE name ..." becomes "CREATE TABLE IF NOT EXISTS name ...".
            const std::string statement = sql;
            const std::size_t name = statement.find(' ', std::string("CREATE ").size()) + 1;
            create += statement.substr(0, name) + "IF NOT EXISTS " + statement.substr(name) + ";";
        }
        create += "COMMIT";
        if (auto error = Run(db, create.c_str(), "create")) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
    }
    return ReadValues(db, &path, values);
}

}  // namespace

SqliteOpenResult SqlitePreferenceStore::Open(const std::string& path, PreferenceStoreLock* lock) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // The store owns the handle from here on, also when opening failed.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db));
    if (rc != SQLITE_OK) {
        OpenError error = ErrorOf(db, rc, "open");
        return {error.status, nullptr, error.reason};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    store->waitMs_ = kBusyTimeoutMs;
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {Status::Unusable, nullptr, "the file is read-only"};
    }
    // The file the name leads to now is the one opened; each save first checks that it still is.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {Status::Unusable, nullptr, "the file went away as it was opened"};
    }
    store->device_ = static_cast<std::uint64_t>(info.st_dev);
    store->inode_ = static_cast<std::uint64_t>(info.st_ino);
    std::map<std::string, Value> values;
    if (std::optional<OpenError> error = SetUp(db, path, values)) {
        return {error->status, nullptr, error->reason};
    }
    rc = SQLITE_OK;
    for (auto [sql, stmt] :
         {std::pair{kUpsert, &store->upsert_}, std::pair{kDelete, &store->erase_},
          std::pair{kInsertRecord, &store->insertRecord_},
          std::pair{kSelectKey, &store->selectKey_}}) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v2(db, sql, -1, stmt, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        OpenError error = ErrorOf(db, rc, "prepare");
        return {error.status, nullptr, error.reason};
    }
    if constexpr (PreferenceStoreWriter::kThreaded) {
        // Without it, reads go through the writer's connection, once it is done.
        if (sqlite3_open_v2(path.c_str(), &store->reader_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(store->reader_, kBusyTimeoutMs);
            // It runs a query now and then: no memory of its own kept for quick statements.
            sqlite3_db_config(store->reader_, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
        } else {
            sqlite3_close(store->reader_);
            store->reader_ = nullptr;
        }
    }
    if (lock) {
        store->lock_ = std::move(*lock);
    }
    store->written_ = values;
    store->Load(std::move(values));
    SqlitePreferenceStore* self = store.get();
    store->writer_ = std::make_unique<PreferenceStoreWriter>(
        [self](const Batch& batch) { return self->Commit(batch); });
    return {Status::Opened, std::move(store), ""};
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (writer_) {
        // Whoever set the hook may be gone already; a failure still reaches the log.
        for (const Outcome& outcome : writer_->Take(true)) {
            if (!outcome.saved) {
                Log::Error(outcome.error);
            }
        }
        writer_.reset();
    }
    if (db_ && !replaced_ && !StillOurs()) {
        LetGo();
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(insertRecord_);
    sqlite3_finalize(selectKey_);
    sqlite3_close(reader_);  // first: the last connection to close folds the log into the file
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::Flush() {
    Deliver(writer_->Take(true));
    return !dirty();
}

void SqlitePreferenceStore::Report() {
    Deliver(writer_->Take(false));
}

bool SqlitePreferenceStore::LastSave() {
    lastSave_ = true;
    waitMs_ = kLastSaveTimeoutMs;
    return SaveAndWait();
}

void SqlitePreferenceStore::Deliver(std::vector<Outcome> outcomes) {
    for (const Outcome& outcome : outcomes) {
        if (outcome.saved) {
            failure_.clear();
            if (failing_) {
                failing_ = false;
                Log::Info("Preferences are saved to " + path_ + " again");
            }
            NotifySaved(outcome.held);
        } else {
            failure_ = outcome.error;
            if (!failing_) {
                failing_ = true;
                const bool retried = !lastSave_ && !outcome.lasting;
                Log::Error(outcome.error +
                           (retried ? "; the game tries again at its next save" : ""));
            }
        }
    }
}

bool SqlitePreferenceStore::StillOurs() const {
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 &&
           static_cast<std::uint64_t>(info.st_dev) == device_ &&
           static_cast<std::uint64_t>(info.st_ino) == inode_;
}

// The file opened is no longer under its name: what this run wrote ahead goes into that file,
// the log beside the name is left empty, and closing leaves the name's files alone, so that the
// file there now is never mixed with this one's writes.
void SqlitePreferenceStore::LetGo() {
    replaced_ = true;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Commit(const Batch& batch) {
    if (!replaced_ && !StillOurs()) {
        LetGo();
    }
    if (replaced_) {
        return {false,
                {},
                "The preference file " + path_ +
                    " was replaced or removed while the game ran; to leave the file there now "
                    "as it is, this run saves nothing more to it",
                true};
    }
    sqlite3_busy_timeout(db_, waitMs_);
    const Changes& changes = batch.changes;
    if (!Execute("BEGIN IMMEDIATE")) {
        return FailSave("begin");
    }
    // What each key must read back as: a value of its own, or merged with another writer's.
    Changes expected;
    for (const auto& [key, value] : changes) {
        std::optional<Value> written = value;
        if (auto rule = merges().find(key); value && rule != merges().end()) {
            auto base = written_.find(key);
            written = MergedValue(
                rule->second, base == written_.end() ? std::nullopt : std::optional(base->second),
                HeldValue(key), *value);
        }
        if (!WriteKey(key, written)) {
            return FailSave("write '" + key + "'");
        }
        expected.emplace(key, std::move(written));
    }
    for (const RecordRow& row : batch.records) {
        if (!WriteRecord(row)) {
            return FailSave("add a finished game");
        }
    }
    // Read back before the commit, which no other writer can come between: a file that drops
    // or changes what is written (a trigger another program added) fails the save whole, its
    // games with it, so that they go once with the next.
    Outcome outcome{true, {}, "", false};
    if (std::optional<OpenError> error = ReadValues(db_, nullptr, outcome.held)) {
        return FailSave("read back");
    }
    for (const auto& [key, value] : expected) {
        auto it = outcome.held.find(key);
        if (value ? it == outcome.held.end() || it->second != *value : it != outcome.held.end()) {
            Outcome failed = FailSave("read back");
            failed.error = "The preference file " + path_ + " did not keep '" + key + "'";
            return failed;
        }
    }
    if (!Execute("COMMIT")) {
        return FailSave("commit");
    }
    // The log beside the file is folded into it and emptied at once: a log left for later
    // would be read into whatever file comes to lie under the name (a backup put in its place)
    // by the next start after a crash. A reader in the way only makes it wait for the next save.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    for (const auto& [key, value] : changes) {
        if (value) {
            written_.insert_or_assign(key, *value);
        } else {
            written_.erase(key);
        }
    }
    return outcome;
}

std::optional<PreferenceStore::Value> SqlitePreferenceStore::HeldValue(const std::string& key) {
    std::optional<Value> held;
    sqlite3_bind_text(selectKey_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(selectKey_) == SQLITE_ROW &&
        sqlite3_column_type(selectKey_, 1) == SQLITE_INTEGER) {
        held = RowValue(selectKey_, sqlite3_column_int(selectKey_, 1));
    }
    sqlite3_reset(selectKey_);
    return held;
}

bool SqlitePreferenceStore::WriteKey(const std::string& key, const std::optional<Value>& value) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK && value) {
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
        if (rc == SQLITE_OK) {
            if (const int* i = std::get_if<int>(&*value)) {
                rc = sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                rc = sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& text = std::get<std::string>(*value);
                rc = sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
            }
        }
    }
    if (rc != SQLITE_OK || sqlite3_step(stmt) != SQLITE_DONE) {
        return false;  // FailSave resets the statement once it has the message
    }
    sqlite3_reset(stmt);
    return true;
}

bool SqlitePreferenceStore::WriteRecord(const RecordRow& row) {
    sqlite3_stmt* stmt = insertRecord_;
    int rc = SQLITE_OK;
    int column = 1;
    for (std::int64_t number : {row.started, row.ended, row.score, row.gold, row.daily, row.seed}) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_bind_int64(stmt, column++, number);
        }
    }
    for (const std::string* text : {&row.version, &row.log}) {
        if (rc == SQLITE_OK) {
            rc = sqlite3_bind_text(stmt, column++, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK || sqlite3_step(stmt) != SQLITE_DONE) {
        return false;
    }
    sqlite3_reset(stmt);
    return true;
}

void SqlitePreferenceStore::ForBestRecords(std::optional<std::int64_t> dailySeed,
                                           const TakeRecord& take) {
    const std::string sql = std::string(kRecordColumns) +
                            (dailySeed ? "WHERE daily = 1 AND seed = ?1 " : "") +
                            "ORDER BY score DESC, ended, id";
    ReadRecords(
        sql,
        [&](sqlite3_stmt* stmt) {
            if (dailySeed) {
                sqlite3_bind_int64(stmt, 1, *dailySeed);
            }
        },
        take);
}

std::optional<RecordRow> SqlitePreferenceStore::FindRecord(std::int64_t id) {
    std::optional<RecordRow> found;
    ReadRecords(
        std::string(kRecordColumns) + "WHERE id = ?1",
        [&](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 1, id); },
        [&](const RecordRow& row) {
            found = row;
            return false;
        });
    return found;
}

void SqlitePreferenceStore::ReadRecords(const std::string& sql,
                                        const std::function<void(sqlite3_stmt*)>& bind,
                                        const TakeRecord& take) {
    // Games handed to the writer are read once they are written; without a connection of its own
    // the reading waits for every save, as it shares the writer's.
    if (!reader_ || writer_->WritesRecords()) {
        Flush();
    }
    sqlite3* db = reader_ ? reader_ : db_;
    Statement stmt;
    int rc = stmt.Prepare(db, sql.c_str());
    if (rc == SQLITE_OK) {
        bind(stmt.get());
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW && !take(ReadRecord(stmt.get()))) {
            return;
        }
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Could not read the finished games in " + path_ + ": " + sqlite3_errmsg(db));
    }
}

bool SqlitePreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Says what failed and leaves no transaction open, so that the next save starts clean.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::FailSave(const std::string& what) {
    Outcome outcome{
        false,
        {},
        "Could not save preferences to " + path_ + " (" + what + "): " + sqlite3_errmsg(db_),
        false};
    sqlite3_reset(upsert_);
    sqlite3_reset(erase_);
    sqlite3_reset(insertRecord_);
    sqlite3_reset(selectKey_);
    if (sqlite3_get_autocommit(db_) == 0) {
        Execute("ROLLBACK");
    }
    return outcome;
}

}  // namespace platform
