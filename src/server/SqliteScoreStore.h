#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "server/ScoreStore.h"

struct sqlite3;

namespace server {

// The embedded store: one SQLite file, written ahead (WAL) before a submission is acknowledged,
// so that an acknowledged game survives the board being killed; the log is synced to the disk
// at its checkpoints, not at every commit (a power cut may lose the last moments, a board's
// crash nothing), which keeps a submission's slowest answers four times shorter. The
// checkpoints run on a thread of their own every second, so that no submission waits for one.
// Submissions take turns on the one writing connection; the reads go to a few reading
// connections of their own, which the write-ahead log lets read while a submission writes.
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

    static constexpr int kReaders = 4;

private:
    struct Connection {
        std::mutex mutex;
        sqlite3* db = nullptr;
    };
    // The next reading connection, locked.
    std::pair<std::unique_lock<std::mutex>, sqlite3*> Reader();

    void Checkpoints();

    Connection writer_;
    Connection readers_[kReaders];
    std::atomic<unsigned> nextReader_{0};
    sqlite3* checkpointer_ = nullptr;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread checkpoints_;
};

}  // namespace server
