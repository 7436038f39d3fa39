#pragma once

// The statements of the ranking, in the SQL that SQLite and PostgreSQL both take. Parameters are
// numbered ($1, $2, ...): values only ever reach the database bound to them.
namespace server::sql {

inline constexpr const char* kCreateScores =
    "CREATE TABLE IF NOT EXISTS board_scores ("
    "day INTEGER NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL, "
    "finished BIGINT NOT NULL, PRIMARY KEY (day, player))";
// The top of a day and the count above a score read this index only.
inline constexpr const char* kCreateRanking =
    "CREATE INDEX IF NOT EXISTS board_scores_ranking "
    "ON board_scores (day, score DESC, finished, player)";
// How many entries a day has at each score: a rank counts the scores above it here, not every
// entry above it, so that it costs the same in a day of a million players.
inline constexpr const char* kCreateCounts =
    "CREATE TABLE IF NOT EXISTS board_counts ("
    "day INTEGER NOT NULL, score INTEGER NOT NULL, entries INTEGER NOT NULL, "
    "PRIMARY KEY (day, score))";
// The sum above a score reads this index alone.
inline constexpr const char* kCreateCountsIndex =
    "CREATE INDEX IF NOT EXISTS board_counts_sum ON board_counts (day, score, entries)";
// Each day's number of entries.
inline constexpr const char* kCreateDays =
    "CREATE TABLE IF NOT EXISTS board_days (day INTEGER PRIMARY KEY, entries INTEGER NOT NULL)";
inline constexpr const char* kCreateGames =
    "CREATE TABLE IF NOT EXISTS board_games ("
    "day INTEGER NOT NULL, game TEXT NOT NULL, player TEXT NOT NULL, PRIMARY KEY (day, game))";

// $1 day, $2 game, $3 player.
inline constexpr const char* kAddGame =
    "INSERT INTO board_games (day, game, player) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING";
inline constexpr const char* kGameOwner =
    "SELECT player FROM board_games WHERE day = $1 AND game = $2";
// $1 day, $2 player, $3 name, $4 score, $5 finished: a better game replaces the entry.
inline constexpr const char* kUpsertScore =
    "INSERT INTO board_scores (day, player, name, score, finished) VALUES ($1, $2, $3, $4, $5) "
    "ON CONFLICT (day, player) DO UPDATE SET name = excluded.name, score = excluded.score, "
    "finished = excluded.finished WHERE excluded.score > board_scores.score";
// $1 day, $2 score, $3 change (1 or -1).
inline constexpr const char* kCount =
    "INSERT INTO board_counts (day, score, entries) VALUES ($1, $2, $3) "
    "ON CONFLICT (day, score) DO UPDATE SET entries = board_counts.entries + excluded.entries";
// $1 day: one more entry.
inline constexpr const char* kAddEntry =
    "INSERT INTO board_days (day, entries) VALUES ($1, 1) "
    "ON CONFLICT (day) DO UPDATE SET entries = board_days.entries + 1";
// $1 day, $2 player.
inline constexpr const char* kEntry =
    "SELECT score, finished FROM board_scores WHERE day = $1 AND player = $2";
// $1 day, $2 score, $3 finished, $4 player: the entries ahead of it (those of higher scores,
// then those of its score that finished first), and all of the day's.
inline constexpr const char* kRank =
    "SELECT (SELECT COALESCE(SUM(entries), 0) FROM board_counts WHERE day = $1 AND score > $2) "
    "+ (SELECT COUNT(*) FROM board_scores WHERE day = $1 AND score = $2 "
    "AND (finished < $3 OR (finished = $3 AND player < $4))), "
    "(SELECT COALESCE(MAX(entries), 0) FROM board_days WHERE day = $1)";
// $1 day, $2 limit.
inline constexpr const char* kTop =
    "SELECT name, score FROM board_scores WHERE day = $1 "
    "ORDER BY score DESC, finished, player LIMIT $2";

}  // namespace server::sql
