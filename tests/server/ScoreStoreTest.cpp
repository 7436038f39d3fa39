// The rankings' store: the same cases against SQLite and, when FOURFALL_TEST_POSTGRES names a
// database (postgresql://...), against PostgreSQL, whose tables each case empties first.
#include <gtest/gtest.h>

#include <pqxx/pqxx>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "server/PostgresScoreStore.h"
#include "server/ScoreStore.h"

namespace {

using server::ScoreEntry;
using server::ScoreStore;
using server::Standing;
using server::SubmitResult;
using Status = SubmitResult::Status;

// The day's digits as one number, 2026-12-23; kDay + 1 is therefore the 24th, a real day too.
constexpr int kDay = 20261223;

std::string PostgresAddress() {
    const char* address = std::getenv("FOURFALL_TEST_POSTGRES");
    // A std::string must not be built from null, so an unset variable reads as empty, which SetUp
    // takes as no database.
    return address ? address : "";
}

// Gives each case an empty store of the kind its parameter names. The helpers go through the
// ScoreStore interface only, so a case cannot tell which database it runs on.
class ScoreStoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            // The process id and the case's name keep cases that run side by side in separate
            // folders.
            folder_ = std::filesystem::temp_directory_path() /
                      ("fourfall-store-" + std::to_string(::getpid()) + "-" +
                       testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(folder_);
            // The name of a parameterized case contains a slash
            // ("KeepsHostileTextAsGiven/sqlite"), so this makes more than one level.
            std::filesystem::create_directories(folder_);
            store_ = server::OpenScoreStore("sqlite:" + (folder_ / "board.sqlite").string());
            return;
        }
        if (PostgresAddress().empty()) {
            // Skipping returns from SetUp and the case's body does not run, but TearDown still
            // does, with no store and no folder.
            GTEST_SKIP() << "FOURFALL_TEST_POSTGRES names no database";
        }
        // Opened before the tables are emptied, because TRUNCATE fails on a table that does not
        // exist.
        store_ = server::OpenScoreStore(PostgresAddress());
        pqxx::connection connection(PostgresAddress());
        pqxx::work work(connection);
        work.exec("TRUNCATE board_scores, board_games, board_counts, board_days");
        // Without the commit the transaction would roll back when `work` goes out of scope, and
        // rows of earlier cases would remain.
        work.commit();
    }
    void TearDown() override {
        // The store goes first, so that the database file is no longer in use when its folder is
        // deleted.
        store_.reset();
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    // Makes up the game's identity from player, score and finish: ("alice", 500, 13) becomes
    // "alice-500-13", another game than "alice-500-10". Sending the same three again would be a
    // repeat of one game. An empty name falls back to the player.
    SubmitResult Submit(const std::string& player, int score, std::int64_t finished,
                        const std::string& name = "", int day = kDay) {
        return store_->Submit(
            {day, player, name.empty() ? player : name, score, finished,
             player + "-" + std::to_string(score) + "-" + std::to_string(finished)});
    }
    std::vector<std::pair<std::string, int>> Top(int limit, int day = kDay) {
        std::vector<std::pair<std::string, int>> rows;
        int rank = 0;
        for (const server::TopRow& row : store_->Top(day, limit)) {
            // Checked on every call: ranks run 1, 2, 3 without gaps, and equal scores do not share
            // one.
            EXPECT_EQ(row.rank, ++rank);
            rows.emplace_back(row.name, row.score);
        }
        return rows;
    }

    std::filesystem::path folder_;
    std::unique_ptr<ScoreStore> store_;
};

using Rows = std::vector<std::pair<std::string, int>>;

TEST_P(ScoreStoreTest, RanksByScoreAndEqualScoresByWhoFinishedFirst) {
    Submit("carol", 500, 30);
    Submit("alice", 900, 20);
    // Sent after carol's equal score but finished earlier (10 against 30), so the order of arrival
    // cannot explain the ranking.
    Submit("bob", 500, 10);
    Submit("dave", 100, 5);
    EXPECT_EQ(Top(10), (Rows{{"alice", 900}, {"bob", 500}, {"carol", 500}, {"dave", 100}}));
    EXPECT_EQ(Top(2), (Rows{{"alice", 900}, {"bob", 500}}));
    const struct {
        std::string player;
        Standing standing;
    } standings[] = {{"alice", {1, 900, 4}},
                     {"bob", {2, 500, 4}},
                     {"carol", {3, 500, 4}},
                     {"dave", {4, 100, 4}}};
    for (const auto& s : standings) {
        const std::optional<Standing> got = store_->Rank(kDay, s.player);
        ASSERT_TRUE(got) << s.player;
        EXPECT_EQ(std::tie(got->rank, got->score, got->of),
                  std::tie(s.standing.rank, s.standing.score, s.standing.of))
            << s.player;
    }
    EXPECT_FALSE(store_->Rank(kDay, "nobody"));
    EXPECT_FALSE(store_->Rank(kDay + 1, "alice"));
    EXPECT_TRUE(Top(10, kDay + 1).empty());
}

TEST_P(ScoreStoreTest, KeepsOneEntryAPlayerAndDayTheBest) {
    const SubmitResult first = Submit("alice", 500, 10, "Alice");
    EXPECT_EQ(first.status, Status::Stored);
    EXPECT_EQ(first.standing.rank, 1);
    Submit("bob", 700, 11);
    // A worse game, then an equal one, leave the entry (and its earlier finish) as it was.
    const SubmitResult worse = Submit("alice", 300, 12, "Renamed");
    EXPECT_EQ(worse.status, Status::Kept);
    EXPECT_EQ(worse.standing.score, 500);
    EXPECT_EQ(worse.standing.rank, 2);
    // The finish differs from the first game's, so this is a new game with an equal score: Kept,
    // not Repeated.
    EXPECT_EQ(Submit("alice", 500, 13).status, Status::Kept);
    EXPECT_EQ(Top(10), (Rows{{"bob", 700}, {"Alice", 500}}));
    // A better one replaces it, name and all.
    const SubmitResult better = Submit("alice", 800, 14, "Alice B.");
    EXPECT_EQ(better.status, Status::Stored);
    EXPECT_EQ(better.standing.rank, 1);
    // Still two players: the better game took the place of alice's entry instead of adding one.
    EXPECT_EQ(better.standing.of, 2);
    EXPECT_EQ(Top(10), (Rows{{"Alice B.", 800}, {"bob", 700}}));
    // Another day is another ranking.
    Submit("alice", 100, 15, "", kDay + 1);
    EXPECT_EQ(Top(10, kDay + 1), (Rows{{"alice", 100}}));
    EXPECT_EQ(store_->Rank(kDay, "alice")->score, 800);
}

TEST_P(ScoreStoreTest, AGameRanksOnceAndOnlyForItsFirstSender) {
    // Built by hand because the Submit helper derives the identity from the player, and the copy
    // below must carry the same "game-1" under another one.
    const ScoreEntry game{kDay, "alice", "Alice", 600, 10, "game-1"};
    EXPECT_EQ(store_->Submit(game).status, Status::Stored);
    const SubmitResult again = store_->Submit(game);
    EXPECT_EQ(again.status, Status::Repeated);
    EXPECT_EQ(again.standing.rank, 1);
    ScoreEntry copied = game;
    copied.player = "mallory";
    // Earlier than alice's 10, to show that ownership goes to whoever sent the game first, not to
    // the earliest finish claimed.
    copied.finished = 5;
    EXPECT_EQ(store_->Submit(copied).status, Status::OtherOwner);
    EXPECT_FALSE(store_->Rank(kDay, "mallory"));
    // The same moves on another day are another day's game.
    copied.day = kDay + 1;
    EXPECT_EQ(store_->Submit(copied).status, Status::Stored);
    EXPECT_EQ(Top(10), (Rows{{"Alice", 600}}));
}

TEST_P(ScoreStoreTest, KeepsHostileTextAsGiven) {
    const std::string names[] = {"'); DROP TABLE board_scores; --", "\" OR 1=1 --", "$1 $2 ?",
                                 "<b>Ayşe</b> 🙂", "back\\slash"};
    // Scores rise by 100 a name, so the ranking reverses the list: the last name has 500 and comes
    // first, the first has 100 and comes fifth.
    int score = 100;
    for (const std::string& name : names) {
        Submit("p" + std::to_string(score), score, score, name);
        score += 100;
    }
    // The player's identifier is text from outside as well; its 50 points put it sixth, below all
    // the names.
    Submit("x'; DELETE FROM board_games; --", 50, 1);
    const Rows top = Top(10);
    ASSERT_EQ(top.size(), 6u);
    EXPECT_EQ(top[0].first, "back\\slash");
    EXPECT_EQ(top[1].first, "<b>Ayşe</b> 🙂");
    EXPECT_EQ(top[4].first, "'); DROP TABLE board_scores; --");
    EXPECT_EQ(store_->Rank(kDay, "x'; DELETE FROM board_games; --")->rank, 6);
}

TEST_P(ScoreStoreTest, ConcurrentSubmissionsAllCountOnce) {
    constexpr int kThreads = 8;
    constexpr int kEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // All threads share the one store and the fixture adds no lock, so the store itself has to
        // keep the submissions apart.
        threads.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i) {
                // Each player twice: the better game stays.
                Submit("t" + std::to_string(t) + "-" + std::to_string(i), i * 10, t * 1000 + i);
                Submit("t" + std::to_string(t) + "-" + std::to_string(i), i * 10 + 5,
                       t * 1000 + i + 500);
            }
        });
    }
    for (std::thread& thread : threads) {
        // Every submission must be in before the counts below are read.
        thread.join();
    }
    const std::vector<server::TopRow> top = store_->Top(kDay, 100);
    // The limit cuts the 200 players to 100. It is an ASSERT because front() on an empty list is
    // undefined.
    ASSERT_EQ(top.size(), 100u);
    // The best game is the second one of the last round: 24 * 10 + 5 = 245.
    EXPECT_EQ(top.front().score, (kEach - 1) * 10 + 5);
    // In round 0 each thread's player ends with 5 points, the lowest score. Thread 7's finished at
    // 7 * 1000 + 0 + 500 = 7500, later than the other seven, which makes it 200th of 200.
    const std::optional<Standing> last = store_->Rank(kDay, "t7-0");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->of, kThreads * kEach);
    EXPECT_EQ(last->score, 5);
    EXPECT_EQ(last->rank, kThreads * kEach);  // the latest of the lowest scores
}

// The parameter doubles as the case's name, where only letters, digits and underscores are
// allowed; that is why it is a plain word and not the store's address.
INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Outside the fixture, so it runs without a PostgreSQL database. An address of an unknown or
// incomplete form is an invalid argument; a well-formed one that cannot be opened is
// StoreUnavailable.
TEST(ScoreStoreAddress, RefusesUnknownFormsAndUnreachableDatabases) {
    EXPECT_THROW(server::OpenScoreStore("mysql://localhost/x"), std::invalid_argument);
    EXPECT_THROW(server::OpenScoreStore("sqlite:"), std::invalid_argument);
    EXPECT_THROW(server::OpenScoreStore("sqlite:/nonexistent-folder/x/board.sqlite"),
                 server::StoreUnavailable);
    // Port 1 on loopback: nothing listens there.
    EXPECT_THROW(server::OpenScoreStore("postgresql://127.0.0.1:1/none?connect_timeout=2"),
                 server::StoreUnavailable);
}

}  // namespace
