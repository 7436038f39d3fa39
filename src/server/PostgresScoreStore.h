#pragma once

#include <pqxx/connection>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

namespace server {

// The ranking in PostgreSQL, for a deployment: several boards share one database and so one
// ranking. A few connections serve the board's submissions in turn, and a few others its reads
// (the top and the ranks), which so never wait behind a burst of submissions. A connection that
// fails (the database restarting) is dropped and that call answers StoreUnavailable; the next
// call opens a new one, so the board serves again by itself once the database is back.
class PostgresScoreStore : public ScoreStore {
public:
    // Connects once to make the tables; throws StoreUnavailable when the database cannot be
    // reached.
    PostgresScoreStore(const std::string& address, int writers, int readers);
    ~PostgresScoreStore() override;
    PostgresScoreStore(const PostgresScoreStore&) = delete;
    PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

    SubmitResult Submit(const ScoreEntry& entry) override;
    std::vector<TopRow> Top(int day, int limit) override;
    std::optional<Standing> Rank(int day, const std::string& player) override;
    bool Healthy() override;

private:
    // Connections taken in turn.
    struct Pool {
        std::mutex mutex;
        std::condition_variable released;
        std::vector<std::unique_ptr<pqxx::connection>> idle;  // null: to be opened
    };
    template <class Work>
    auto WithConnection(Pool& pool, Work&& work);

    std::string address_;
    Pool writers_;
    Pool readers_;
};

}  // namespace server
