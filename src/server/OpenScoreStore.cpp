#include <stdexcept>

#include "server/PostgresScoreStore.h"
#include "server/ScoreStore.h"
#include "server/SqliteScoreStore.h"

namespace server {

namespace {

// Connections a board keeps open to PostgreSQL, for submissions and for reads: enough for its
// threads to wait little, few enough that many boards share one database.
constexpr int kPostgresWriters = 8;
constexpr int kPostgresReaders = 4;

}  // namespace

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& address) {
    if (address.rfind("sqlite:", 0) == 0 && address.size() > 7) {
        return std::make_unique<SqliteScoreStore>(address.substr(7));
    }
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresScoreStore>(address, kPostgresWriters, kPostgresReaders);
    }
    throw std::invalid_argument("the store is sqlite:PATH or postgresql://...");
}

}  // namespace server
