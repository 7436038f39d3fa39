#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/Log.h"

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

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
#ifdef __EMSCRIPTEN__
// The browser's file system offers no shared memory for a write-ahead log's index; a rollback
// journal needs none.
constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
#endif

struct OpenError {
    Status status;
    std::string reason;
};

// Damage means the file is not ours to read; any other failure (locked, no space, no access)
// says nothing about its content.
OpenError Failure(sqlite3* db, int code, const std::string& step) {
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
        return Failure(db, rc, step);
    }
    return std::nullopt;
}

std::optional<OpenError> CheckIntegrity(sqlite3* db) {
    std::vector<std::string> findings;
    if (auto error = Query(db, "PRAGMA quick_check", "integrity check",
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

// An empty database is fine (the table is made next); one with tables must hold ours as we
// make it.
std::optional<OpenError> CheckShape(sqlite3* db) {
    bool anyTable = false;
    bool ourTable = false;
    if (auto error = Query(db, "SELECT name FROM sqlite_master WHERE type = 'table'", "schema",
                           [&](sqlite3_stmt* s) {
                               anyTable = true;
                               ourTable = ourTable || ColumnText(s, 0) == "prefs";
                           })) {
        return error;
    }
    if (!anyTable) {
        return std::nullopt;
    }
    if (!ourTable) {
        return OpenError{Status::NotOurs, "it holds other tables and no preferences"};
    }
    std::vector<std::pair<std::string, int>> columns;
    if (auto error = Query(db, "SELECT name, pk FROM pragma_table_info('prefs')", "schema",
                           [&](sqlite3_stmt* s) {
                               columns.emplace_back(ColumnText(s, 0), sqlite3_column_int(s, 1));
                           })) {
        return error;
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"key", 1}, {"type", 0}, {"value", 0}};
    if (columns != expected) {
        return OpenError{Status::NotOurs, "its preference table has another shape"};
    }
    return std::nullopt;
}

std::optional<OpenError> Run(sqlite3* db, const char* sql, const std::string& step) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Failure(db, rc, step);
    }
    return std::nullopt;
}

std::optional<OpenError> ReadValues(sqlite3* db, const std::string& path,
                                    std::map<std::string, PreferenceStore::Value>& values) {
    return Query(db, "SELECT key, type, value FROM prefs", "read", [&](sqlite3_stmt* s) {
        std::string key = ColumnText(s, 0);
        switch (sqlite3_column_int(s, 1)) {
            case kIntType:
                values[key] = sqlite3_column_int(s, 2);
                break;
            case kFloatType:
                values[key] = static_cast<float>(sqlite3_column_double(s, 2));
                break;
            case kStringType:
                values[key] = ColumnText(s, 2);
                break;
            default:
                Log::Warning("Preference '" + key + "' in " + path +
                             " has an unknown type and is ignored");
        }
    });
}

// Checks the file, then makes it ready for writing and reads every value. The checks come before
// anything writes, and closing does not fold a write-ahead log into a file that failed them, so
// that a bad file is moved aside as it was found.
std::optional<OpenError> SetUp(sqlite3* db, const std::string& path,
                               std::map<std::string, PreferenceStore::Value>& values) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto error = CheckIntegrity(db)) {
        return error;
    }
    if (auto error = CheckShape(db)) {
        return error;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // FULL: in write-ahead mode every commit is synced, so a save is on the disk when it returns.
    for (const char* sql : {kJournalMode, "PRAGMA synchronous = FULL", kCreateTable}) {
        if (auto error = Run(db, sql, sql)) {
            return error;
        }
    }
    return ReadValues(db, path, values);
}

}  // namespace

SqliteOpenResult SqlitePreferenceStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, also when opening failed.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db));
    if (rc != SQLITE_OK) {
        OpenError error = Failure(db, rc, "open");
        return {error.status, nullptr, error.reason};
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {Status::Unusable, nullptr, "the file is read-only"};
    }
    std::map<std::string, Value> values;
    if (std::optional<OpenError> error = SetUp(db, path, values)) {
        return {error->status, nullptr, error->reason};
    }
    rc = sqlite3_prepare_v2(db, kUpsert, -1, &store->upsert_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, kDelete, -1, &store->erase_, nullptr);
    }
    if (rc != SQLITE_OK) {
        OpenError error = Failure(db, rc, "prepare");
        return {error.status, nullptr, error.reason};
    }
    store->Load(std::move(values));
    return {Status::Opened, std::move(store), ""};
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::Persist(const std::set<std::string>& changedKeys,
                                    const std::map<std::string, Value>& values) {
    if (!Execute("BEGIN IMMEDIATE")) {
        FailSave("begin");
        return false;
    }
    for (const std::string& key : changedKeys) {
        if (!WriteKey(key, values)) {
            FailSave("write '" + key + "'");
            return false;
        }
    }
    if (!Execute("COMMIT")) {
        FailSave("commit");
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::WriteKey(const std::string& key,
                                     const std::map<std::string, Value>& values) {
    auto it = values.find(key);
    sqlite3_stmt* stmt = it == values.end() ? erase_ : upsert_;
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK && it != values.end()) {
        const Value& value = it->second;
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
        if (rc == SQLITE_OK) {
            if (const int* i = std::get_if<int>(&value)) {
                rc = sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                rc = sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(value);
                rc = sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()),
                                       SQLITE_TRANSIENT);
            }
        }
    }
    if (rc != SQLITE_OK || sqlite3_step(stmt) != SQLITE_DONE) {
        return false;  // FailSave resets the statement once it has logged the message
    }
    sqlite3_reset(stmt);
    return true;
}

bool SqlitePreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Logs the failure and leaves no transaction open, so that the next save starts clean.
void SqlitePreferenceStore::FailSave(const std::string& what) {
    Log::Error("Could not save preferences to " + path_ + " (" + what +
               "): " + sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_reset(erase_);
    if (sqlite3_get_autocommit(db_) == 0) {
        Execute("ROLLBACK");
    }
}

}  // namespace platform
