#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/PreferenceStoreWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore;

// What opening a preference database came to.
struct SqliteOpenResult {
    enum class Status {
        Opened,    // `store` is ready
        NotOurs,   // the file is not a database, fails its check or holds other tables
        Unusable,  // the file cannot be opened or written at all
    };
    Status status = Status::Unusable;
    std::unique_ptr<SqlitePreferenceStore> store;
    std::string reason;  // why it did not open, for the log
};

// Preferences in one SQLite database file, one row a key. Every value is read into memory when
// the file opens; each save is written by the store's writer in one transaction, synced to the
// disk, and read back: what is reported saved is what the file holds.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens the database at `path` (a real path: a symbolic link there is not followed),
    // creating it when missing. Logs nothing but a warning for each value that reads as its
    // default: the caller decides what a failure means.
    static SqliteOpenResult Open(const std::string& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& path() const { return path_; }

    bool Flush() override;
    void Report() override;
    std::vector<RecordRow> BestRecords(int offset, int count,
                                       std::optional<std::int64_t> dailySeed) override;
    std::optional<RecordRow> FindRecord(std::int64_t id) override;

protected:
    void Persist(Batch batch) override { writer_->Add(std::move(batch)); }
    bool Unsaved() const override { return writer_->Unsaved(); }

private:
    using Outcome = PreferenceStoreWriter::Outcome;

    SqlitePreferenceStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

    // The writer's side: one save in one transaction, then what the file holds.
    Outcome Commit(const Batch& batch);
    bool WriteKey(const std::string& key, const std::optional<Value>& value);
    bool WriteRecord(const RecordRow& row);
    // Runs a query of the table of games; `bind` fills in its parameters.
    std::vector<RecordRow> ReadRecords(const std::string& sql,
                                       const std::function<void(sqlite3_stmt*)>& bind);
    bool Execute(const char* sql);
    Outcome FailSave(const std::string& what);
    // The game's side: hooks and log lines for finished saves.
    void Deliver(std::vector<Outcome> outcomes);

    std::string path_;
    sqlite3* db_;
    // A connection of its own for reading the finished games, where the writer has a thread: in
    // write-ahead mode it reads what the last commit left while the writer writes the next, so
    // that a screen that shows games need not wait for a save of values. Null elsewhere.
    sqlite3* reader_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* insertRecord_ = nullptr;
    // Saves fail in a row while the file is locked or the disk is full: the first says so.
    bool failing_ = false;
    std::unique_ptr<PreferenceStoreWriter> writer_;
};

}  // namespace platform
