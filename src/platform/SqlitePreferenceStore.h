#pragma once

#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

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
// the file opens; a save writes the changed keys in one transaction and reaches the disk before
// it returns.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens the database at `path`, creating it when missing. Logs nothing: the caller decides
    // what a failure means.
    static SqliteOpenResult Open(const std::string& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& path() const { return path_; }

protected:
    bool Persist(const std::set<std::string>& changedKeys,
                 const std::map<std::string, Value>& values) override;

private:
    SqlitePreferenceStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

    bool WriteKey(const std::string& key, const std::map<std::string, Value>& values);
    bool Execute(const char* sql);
    void FailSave(const std::string& what);

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace platform
