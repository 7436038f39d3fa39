#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/PreferenceStoreLock.h"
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
// the file opens; each save is written by the store's writer in one transaction, read back before
// it commits and synced to the disk: what is reported saved is what the file holds. The keys with
// a merge rule are merged with what the file holds as they are written. Before each save the
// store checks that the file under its name is still the one it opened; once it is not (a backup
// put in its place, the file deleted), the store writes nothing more, so that the file there now
// stays as it was, and every later save fails and says so.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens the database at `path` (a real path: a symbolic link there is not followed),
    // creating it when missing; once open, the store keeps `lock` (when given) for as long as it
    // lives. Logs nothing but
    // a warning for each value that reads as its default: the caller decides what a failure
    // means.
    static SqliteOpenResult Open(const std::string& path, PreferenceStoreLock* lock = nullptr);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& path() const { return path_; }

    bool Flush() override;
    bool LastSave() override;
    std::string Failure() const override { return failure_; }
    void Report() override;
    void ForBestRecords(std::optional<std::int64_t> dailySeed, const TakeRecord& take) override;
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
    // What the file holds for `key` now, inside the save's transaction.
    std::optional<Value> HeldValue(const std::string& key);
    // Whether the name still leads to the file opened.
    bool StillOurs() const;
    void LetGo();
    // Runs a query of the table of games, `bind` filling in its parameters, and hands each row
    // to `take` until it returns false.
    void ReadRecords(const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind,
                     const TakeRecord& take);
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
    sqlite3_stmt* selectKey_ = nullptr;
    PreferenceStoreLock lock_;
    // The file opened, by device and inode.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    // The writer's: each key's value as this store last wrote or read it, what a merge starts
    // from; and whether the file was found replaced.
    Values written_;
    bool replaced_ = false;
    // How long a save waits for another program's lock.
    std::atomic<int> waitMs_;
    // Saves fail in a row while the file is locked or the disk is full: the first says so.
    bool failing_ = false;
    bool lastSave_ = false;
    std::string failure_;
    std::unique_ptr<PreferenceStoreWriter> writer_;
};

}  // namespace platform
