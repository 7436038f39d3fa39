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
// ranking. A few connections serve the board's threads in turn. A connection that fails (the
// database restarting) is dropped and that call answers StoreUnavailable; the next call opens a
// new one, so the board serves again by itself once the database is back.
class PostgresScoreStore : public ScoreStore {
public:
    // Connects once to make the tables; throws StoreUnavailable when the database cannot be
    // reached.
    PostgresScoreStore(const std::string& address, int connections);
    ~PostgresScoreStore() override;
    PostgresScoreStore(const PostgresScoreStore&) = delete;
    PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

    SubmitResult Submit(const ScoreEntry& entry) override;
    std::vector<TopRow> Top(int day, int limit) override;
    std::optional<Standing> Rank(int day, const std::string& player) override;
    bool Healthy() override;

private:
    template <class Work>
    auto WithConnection(Work&& work);

    std::string address_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;  // null: to be opened
};

}  // namespace server
