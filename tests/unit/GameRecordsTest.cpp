// The table of finished games: its order, its filters, its life in the store file, and the rows
// that do not read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "TestFolder.h"
#include "manager/GameRecords.h"
#include "manager/InputLog.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

using manager::GameRecord;
using manager::GameRecords;

// Reaches the file through a connection of its own, past the store's checks. The tests call it
// only while no store of theirs is open, so the next Open reads what it wrote. SQLite creates the
// file if it is not there.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Has to be a log that reads, since a record whose log does not is left out of every list.
const std::string kLog = "1:0:30d3,12d0";

// The id is 0 because the table gives the real one when the record is stored. The game starts 600
// before its end, and its gold follows from the score: 900 points give 9.
GameRecord Game(int score, std::int64_t ended, bool daily = false, std::uint32_t seed = 9) {
    return {0, ended - 600, ended, score, score / 100, daily, seed, "0.1.0", kLog};
}

std::vector<int> Scores(const std::vector<GameRecord>& games) {
    std::vector<int> scores;
    for (const GameRecord& game : games) {
        scores.push_back(game.score);
    }
    return scores;
}

// A fresh folder per test, removed afterwards.
class RecordsTest : public ::testing::TestWithParam<bool> {
protected:
    // A memory store is new and empty at each call, so only the file kind can be closed and opened
    // again with its contents. The cast makes sure that the factory really gave the SQLite store.
    std::unique_ptr<platform::PreferenceStore> Open() {
        if (!GetParam()) {
            return std::make_unique<platform::MemoryPreferenceStore>();
        }
        auto store = platform::OpenPreferenceStore(path);
        EXPECT_NE(dynamic_cast<platform::SqlitePreferenceStore*>(store.get()), nullptr);
        return store;
    }

    // Must stay the first member: the two paths below are initialised from it, in order of
    // declaration.
    TestFolder dir{"fourfall-records"};
    const fs::path folder = dir.path();
    const std::string path = dir.StorePath();
};

TEST_P(RecordsTest, TheBestComeFirstAndEqualScoresInTheOrderTheyEnded) {
    auto store = Open();
    GameRecords records(*store);
    // Stored out of order; two pairs of equal scores, one pair ending at the same second.
    for (const GameRecord& game : {Game(500, 1000), Game(900, 3000), Game(900, 2000),
                                   Game(100, 500), Game(500, 1000), Game(0, 100)}) {
        records.Add(game);
    }
    // Added records do not show in the lists until a save has finished, so the test waits for it
    // before reading.
    store->SaveAndWait();
    const std::vector<GameRecord> top = records.Top(10);
    EXPECT_EQ(Scores(top), (std::vector<int>{900, 900, 500, 500, 100, 0}));
    // Of the two games with 900 points, the one that ended at 2000 comes first although it was
    // stored second.
    EXPECT_EQ(top[0].ended, 2000);
    EXPECT_EQ(top[1].ended, 3000);
    EXPECT_LT(top[2].id, top[3].id);  // the same second: the one stored first
    EXPECT_EQ(Scores(records.Top(3)), (std::vector<int>{900, 900, 500}));
    EXPECT_TRUE(records.Top(0).empty());

    // A record reads back as it was written, with the id it was given.
    std::optional<GameRecord> found = records.Find(top[4].id);
    ASSERT_TRUE(found);
    // The whole record is compared, so the expected one first takes over the id that the table
    // gave.
    GameRecord expected = Game(100, 500);
    expected.id = top[4].id;
    EXPECT_EQ(*found, expected);
    EXPECT_FALSE(records.Find(12345));
}

TEST_P(RecordsTest, TheDaysBestIsTheBestDailyGameOfItsSeed) {
    auto store = Open();
    GameRecords records(*store);
    // With 2000 points it would win if the search looked at the seed alone.
    records.Add(Game(2000, 100, false, 77));  // the day's seed, not a daily game
    records.Add(Game(300, 200, true, 77));
    records.Add(Game(700, 300, true, 77));
    records.Add(Game(900, 400, true, 78));  // another day
    store->SaveAndWait();
    ASSERT_TRUE(records.BestDaily(77));
    EXPECT_EQ(records.BestDaily(77)->score, 700);
    EXPECT_TRUE(records.BestDaily(78)->daily);
    EXPECT_FALSE(records.BestDaily(79));
}

TEST_P(RecordsTest, AGameIsStoredWithTheSaveAfterIt) {
    {
        auto store = Open();
        // The GameRecords object is gone after this statement, so the waiting record must be held
        // by the store itself.
        GameRecords(*store).Add(Game(800, 100));
        EXPECT_TRUE(store->dirty());
        EXPECT_TRUE(GameRecords(*store).Top(1).empty());
        // A preference set after the record goes out with the same save, and both are found when
        // the file is opened again.
        store->SetInt("Gold", 8);
        EXPECT_TRUE(store->SaveAndWait());
        EXPECT_EQ(Scores(GameRecords(*store).Top(1)), std::vector<int>{800});
    }
    if (GetParam()) {
        auto store = Open();
        EXPECT_EQ(store->GetInt("Gold"), 8);
        EXPECT_EQ(Scores(GameRecords(*store).Top(5)), std::vector<int>{800});
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, RecordsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// Runs the same fixture with the file store only, for tests that change the file by hand or need
// it to outlast a store.
class RecordsFileTest : public RecordsTest {};

TEST_P(RecordsFileTest, AStoreFromBeforeTheTableOpensAsBeforeAndGainsIt) {
    // A file with preferences and no table of games. Opening it must log nothing, keep the old
    // value and give an empty list that can be added to.
    Sql(path,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES ('HighScore', 0, 4321)");
    {
        platform::LogCapture log;
        auto store = Open();
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(store->GetInt("HighScore"), 4321);
        EXPECT_TRUE(GameRecords(*store).Top(10).empty());
        GameRecords(*store).Add(Game(4321, 100));
        store->SaveAndWait();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("HighScore"), 4321);
    EXPECT_EQ(Scores(GameRecords(*store).Top(10)), std::vector<int>{4321});
}

// Another program's hand in the file: each damaged row is left out with a warning naming it,
// once a run however often the games are read, and the lists fill up with the rows after it.
TEST_P(RecordsFileTest, ADamagedRowIsSkippedWithAWarning) {
    // Each is put into an UPDATE of one row: wrong types, and values out of range such as
    // 4294967296, which is one more than a 32-bit seed can hold.
    const char* const damages[] = {
        "score = 'lots'", "seed = -1",         "seed = 4294967296", "daily = 2",
        "ended = 0",      "log = 'not a log'", "log = X'00'",       "gold = 1.5",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        // Each round needs a new file, so that ids start at 1 again and no earlier damage is left
        // in it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            auto store = Open();
            GameRecords records(*store);
            // Stored first, so it gets id 1, and it has the highest score. Once it is damaged,
            // Top(3) has to read a fourth row to return three games.
            records.Add(Game(9999, 5000));
            for (int i = 1; i <= 4; ++i) {
                records.Add(Game(100 * i, 1000 + i));
            }
            store->SaveAndWait();
        }
        Sql(path, std::string("UPDATE records SET ") + damage + " WHERE id = 1");
        auto store = Open();
        GameRecords records(*store);
        platform::LogCapture log;
        EXPECT_EQ(Scores(records.Top(3)), (std::vector<int>{400, 300, 200}));
        EXPECT_EQ(Scores(records.Top(3)), (std::vector<int>{400, 300, 200}));
        EXPECT_FALSE(records.Find(1));
        int warnings = 0;
        for (const platform::LogLine& line : log.lines()) {
            warnings += line.level == platform::LogLevel::Warning &&
                        line.text.starts_with("Finished game 1 is left out: ");
        }
        // Two lists and a Find have met the damaged row by now, yet it is named only once.
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(records.Find(2));
    }
}

// The day's best daily game behind damaged daily rows of its seed that score higher.
TEST_P(RecordsFileTest, TheDaysBestPassesOverDamagedRows) {
    {
        auto store = Open();
        GameRecords records(*store);
        // Fifty rows rank above the first good one, so a search that gave up after a few rows
        // would find nothing. The 8000 game below stays undamaged but is no daily game, which
        // leaves 700 as the best.
        for (int i = 0; i < 50; ++i) {
            records.Add(Game(9000 + i, 5000 + i, true, 77));
        }
        records.Add(Game(700, 4000, true, 77));
        records.Add(Game(600, 4000, true, 77));
        records.Add(Game(8000, 4000, false, 77));
        store->SaveAndWait();
    }
    Sql(path, "UPDATE records SET log = 'not a log' WHERE score >= 9000");
    auto store = Open();
    platform::LogCapture log;
    ASSERT_TRUE(GameRecords(*store).BestDaily(77));
    EXPECT_EQ(GameRecords(*store).BestDaily(77)->score, 700);
    // BestDaily has run twice, through two separate GameRecords objects, so the note of what was
    // already warned about must outlive each of them.
    EXPECT_EQ(log.lines().size(), 50u) << "one warning a damaged row";
}

INSTANTIATE_TEST_SUITE_P(Stores, RecordsFileTest, ::testing::Values(true),
                         [](const auto&) { return "File"; });

}  // namespace
