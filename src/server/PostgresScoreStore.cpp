#include "server/PostgresScoreStore.h"

#include <pqxx/pqxx>

#include <algorithm>

#include "server/ScoreSql.h"

namespace server {

namespace {

constexpr const char* kTopStatement = "top";

std::optional<Standing> RankIn(pqxx::work& work, int day, const std::string& player) {
    const pqxx::result entry = work.exec_params(sql::kEntry, day, player);
    if (entry.empty()) {
        return std::nullopt;
    }
    const int score = entry[0][0].as<int>();
    const auto finished = entry[0][1].as<std::int64_t>();
    const pqxx::result rank = work.exec_params(sql::kRank, day, score, finished, player);
    return Standing{rank[0][0].as<int>() + 1, score, rank[0][1].as<int>()};
}

}  // namespace

// Runs `work` on an idle connection, opening one when needed; a database failure drops the
// connection and becomes StoreUnavailable.
template <class Work>
auto PostgresScoreStore::WithConnection(Pool& pool, Work&& work) {
    std::unique_ptr<pqxx::connection> connection;
    {
        std::unique_lock<std::mutex> lock(pool.mutex);
        pool.released.wait(lock, [&pool] { return !pool.idle.empty(); });
        connection = std::move(pool.idle.back());
        pool.idle.pop_back();
    }
    auto giveBack = [&pool](std::unique_ptr<pqxx::connection> used) {
        std::lock_guard<std::mutex> lock(pool.mutex);
        pool.idle.push_back(std::move(used));
        pool.released.notify_one();
    };
    try {
        if (connection && connection->is_open()) {
            try {
                auto result = work(*connection);
                giveBack(std::move(connection));
                return result;
            } catch (const pqxx::broken_connection&) {
                // A connection kept from before the database restarted. Nothing of the work was
                // committed on it (a commit cut off is in doubt, and is not tried again), so it
                // goes once more on a new one.
            }
        }
        connection = std::make_unique<pqxx::connection>(address_);
        // Planned once a connection instead of at every call (the plan takes longer than
        // reading the day's first rows of the index).
        connection->prepare(kTopStatement, sql::kTop);
        auto result = work(*connection);
        giveBack(std::move(connection));
        return result;
    } catch (const pqxx::failure& failure) {
        giveBack(nullptr);
        throw StoreUnavailable(std::string("postgresql: ") + failure.what());
    } catch (...) {
        giveBack(nullptr);
        throw;
    }
}

PostgresScoreStore::PostgresScoreStore(const std::string& address, int writers, int readers)
    : address_(address) {
    writers_.idle.resize(static_cast<std::size_t>(std::max(1, writers)));
    readers_.idle.resize(static_cast<std::size_t>(std::max(1, readers)));
    WithConnection(writers_, [](pqxx::connection& connection) {
        pqxx::work work(connection);
        // Boards starting together make the tables one at a time.
        work.exec("SELECT pg_advisory_xact_lock(4242)");
        work.exec(sql::kCreateScores);
        work.exec(sql::kCreateRanking);
        work.exec(sql::kCreateGames);
        work.exec(sql::kCreateCounts);
        work.exec(sql::kCreateCountsIndex);
        work.exec(sql::kCreateDays);
        work.commit();
        return 0;
    });
}

PostgresScoreStore::~PostgresScoreStore() = default;

SubmitResult PostgresScoreStore::Submit(const ScoreEntry& entry) {
    return WithConnection(writers_, [&](pqxx::connection& connection) {
        pqxx::work work(connection);
        SubmitResult result;
        if (work.exec_params(sql::kAddGame, entry.day, entry.game, entry.player).affected_rows() ==
            0) {
            const pqxx::result owner = work.exec_params(sql::kGameOwner, entry.day, entry.game);
            const bool mine = !owner.empty() && owner[0][0].as<std::string>() == entry.player;
            result.status =
                mine ? SubmitResult::Status::Repeated : SubmitResult::Status::OtherOwner;
        } else {
            // Another board may be storing this player's entry now: one at a time, so that the
            // entry replaced is the one counted out.
            work.exec_params("SELECT pg_advisory_xact_lock(hashtext($1))",
                             std::to_string(entry.day) + ":" + entry.player);
            const pqxx::result before = work.exec_params(sql::kEntry, entry.day, entry.player);
            const pqxx::result upsert = work.exec_params(sql::kUpsertScore, entry.day, entry.player,
                                                         entry.name, entry.score, entry.finished);
            result.status = upsert.affected_rows() > 0 ? SubmitResult::Status::Stored
                                                       : SubmitResult::Status::Kept;
            if (result.status == SubmitResult::Status::Stored) {
                work.exec_params(sql::kCount, entry.day, entry.score, 1);
                if (!before.empty()) {
                    work.exec_params(sql::kCount, entry.day, before[0][0].as<int>(), -1);
                } else {
                    work.exec_params(sql::kAddEntry, entry.day);
                }
            }
        }
        if (result.status != SubmitResult::Status::OtherOwner) {
            result.standing = RankIn(work, entry.day, entry.player).value_or(Standing{});
        }
        work.commit();
        return result;
    });
}

std::vector<TopRow> PostgresScoreStore::Top(int day, int limit) {
    return WithConnection(readers_, [&](pqxx::connection& connection) {
        // One statement, which sees one moment of the table by itself: no transaction around
        // it, whose BEGIN and COMMIT would be two more trips to the database.
        pqxx::nontransaction work(connection);
        std::vector<TopRow> rows;
        for (const pqxx::row& row : work.exec_prepared(kTopStatement, day, limit)) {
            rows.push_back(
                {static_cast<int>(rows.size()) + 1, row[0].as<std::string>(), row[1].as<int>()});
        }
        return rows;
    });
}

std::optional<Standing> PostgresScoreStore::Rank(int day, const std::string& player) {
    return WithConnection(readers_, [&](pqxx::connection& connection) {
        pqxx::work work(connection);
        return RankIn(work, day, player);
    });
}

bool PostgresScoreStore::Healthy() {
    try {
        return WithConnection(readers_, [](pqxx::connection& connection) {
            pqxx::nontransaction work(connection);
            return work.exec("SELECT 1").size() == 1;
        });
    } catch (const StoreUnavailable&) {
        return false;
    }
}

}  // namespace server
