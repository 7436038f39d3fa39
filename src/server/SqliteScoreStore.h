#pragma once

#include <mutex>
#include <string>

#include "server/ScoreStore.h"

struct sqlite3;

namespace server {

// The embedded store: one SQLite file, written ahead (WAL) and synced at every commit, so that
// an acknowledged game survives the board being killed. Calls take turns on one connection.
class SqliteScoreStore : public ScoreStore {
public:
    // Opens or makes the file (and its folder's absence is an error); throws StoreUnavailable.
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    SubmitResult Submit(const ScoreEntry& entry) override;
    std::vector<TopRow> Top(int day, int limit) override;
    std::optional<Standing> Rank(int day, const std::string& player) override;
    bool Healthy() override;

private:
    std::optional<Standing> RankLocked(int day, const std::string& player);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace server
