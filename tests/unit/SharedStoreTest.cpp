// A preference file that something else reaches too: a second game, another program writing,
// a lock held over the quit, a backup put in the file's place while the game runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "StoreFiles.h"
#include "TestFolder.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

using platform::LogCapture;
using platform::LogLevel;
using platform::OpenPreferenceStore;
using platform::PreferenceStore;

std::string Answer(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            return 0;
        },
        &answer, nullptr);
    sqlite3_close(db);
    return answer;
}

platform::RecordRow Game(int score) {
    return {0, 1798000000, 1798000600, score, score / 100, 0, 7, "test", "1:30d2", ""};
}

// The merge rules the game sets up for its counters.
void MergeCounters(PreferenceStore& store) {
    using Merge = PreferenceStore::Merge;
    store.MergeWhenShared("gamesPlayed", Merge::Sum, 0);
    store.MergeWhenShared("totalScore", Merge::Sum, 0.0f);
    store.MergeWhenShared("Gold", Merge::Sum, 1000);
    store.MergeWhenShared("HighScore", Merge::Max, 0);
}

class SharedStoreTest : public ::testing::Test {
protected:
    TestFolder dir{"fourfall-shared-store"};
    const fs::path folder = dir.path();
    const std::string path = dir.StorePath();
};

// Another process holding the store: a child that opens it and waits to be killed.
class OtherGame {
public:
    explicit OtherGame(const std::string& path) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            auto store = OpenPreferenceStore(path);
            const char answer = store ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        opened_ = answer == 'y';
    }
    ~OtherGame() { Crash(); }
    bool opened() const { return opened_; }
    // Ends as a crash does: nothing of the store is closed.
    void Crash() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool opened_ = false;
};

TEST_F(SharedStoreTest, OneGameAtATimeAndACrashLeavesNoLock) {
    {
        auto first = OpenPreferenceStore(path);
        first->SetInt("Gold", 1200);
        ASSERT_TRUE(first->SaveAndWait());
    }
    OtherGame other(path);
    ASSERT_TRUE(other.opened());
    {
        LogCapture log;
        EXPECT_EQ(OpenPreferenceStore(path), nullptr) << "a second game on the store";
        EXPECT_TRUE(log.lines().empty());
    }
    other.Crash();
    auto store = OpenPreferenceStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Gold"), 1200);
    EXPECT_TRUE(fs::is_regular_file(path + ".lock"));
}

// Where another writer changed the file since the game read it (a game that got past the lock,
// another program), the counters add up and the best stays the best; other keys are the game's.
TEST_F(SharedStoreTest, CountersMergeWithAnotherWritersChanges) {
    auto store = OpenPreferenceStore(path);
    MergeCounters(*store);
    store->SetInt("gamesPlayed", 1);
    store->SetFloat("totalScore", 100);
    store->SetInt("HighScore", 500);
    store->SetInt("Gold", 1010);
    store->SetString("language", "EN");
    ASSERT_TRUE(store->SaveAndWait());

    // The other writer finished four games: 300 points, a best of 900, 190 gold.
    Sql(path,
        "UPDATE prefs SET value = 5 WHERE key = 'gamesPlayed';"
        "UPDATE prefs SET value = 400.0 WHERE key = 'totalScore';"
        "UPDATE prefs SET value = 900 WHERE key = 'HighScore';"
        "UPDATE prefs SET value = 1200 WHERE key = 'Gold';"
        "UPDATE prefs SET value = 'DE' WHERE key = 'language';");
    // This game finished one of 150 points, a best of 700 that is not the best, and spent 10.
    store->SetInt("gamesPlayed", 2);
    store->SetFloat("totalScore", 250);
    store->SetInt("HighScore", 700);
    store->SetInt("Gold", 1000);
    store->SetString("language", "TR");
    store->AddRecord(Game(150));
    LogCapture log;
    EXPECT_TRUE(store->SaveAndWait()) << "another writer's values are no failed save";
    EXPECT_TRUE(Errors(log).empty());
    store.reset();

    auto reopened = OpenPreferenceStore(path);
    EXPECT_EQ(reopened->GetInt("gamesPlayed"), 6);
    EXPECT_EQ(reopened->GetFloat("totalScore"), 550);
    EXPECT_EQ(reopened->GetInt("HighScore"), 900);
    EXPECT_EQ(reopened->GetInt("Gold"), 1190);
    EXPECT_EQ(reopened->GetString("language"), "TR");
    EXPECT_EQ(reopened->BestRecords(10, std::nullopt).size(), 1u);
}

// A save that fails leaves nothing in the file, so its finished games go exactly once with the
// save that works; a value the file cannot keep is refused before it fails every later save.
TEST_F(SharedStoreTest, EachFinishedGameIsStoredOnce) {
    auto store = OpenPreferenceStore(path);
    {
        LogCapture log;
        store->SetFloat("totalScore", 100);
        store->SetFloat("totalScore", std::nanf(""));
        store->SetFloat("Stars", INFINITY);
        EXPECT_EQ(store->GetFloat("totalScore"), 100);
        EXPECT_FALSE(store->HasKey("Stars"));
        EXPECT_EQ(log.lines().size(), 2u);
        store->AddRecord(Game(300));
        EXPECT_TRUE(store->SaveAndWait());
    }
    // A trigger another program added drops every value written: the save fails whole.
    Sql(path, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
    store->SetInt("Gold", 900);
    store->AddRecord(Game(500));
    {
        LogCapture log;
        EXPECT_FALSE(store->SaveAndWait());
        EXPECT_EQ(Errors(log).size(), 1u);
    }
    EXPECT_EQ(Answer(path, "SELECT count(*) FROM records"), "1");
    Sql(path, "DROP TRIGGER wipe");
    EXPECT_TRUE(store->SaveAndWait());
    store->SetInt("Gold", 880);
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_EQ(
        Answer(path, "SELECT group_concat(score) FROM (SELECT score FROM records ORDER BY id)"),
        "300,500");
}

// Another program (a backup, a sync tool) holding the file's write lock as the game quits: the
// last save waits for it a few seconds, and one that still fails says why.
TEST_F(SharedStoreTest, TheLastSaveWaitsForALockAndSaysWhenItFails) {
    auto store = OpenPreferenceStore(path);
    store->SetInt("Gold", 1000);
    ASSERT_TRUE(store->SaveAndWait());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    store->SetInt("Gold", 880);
    EXPECT_TRUE(store->LastSave()) << "a lock let go of within the wait";
    release.join();
    EXPECT_EQ(store->Failure(), "");

    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Gold", 860);
    LogCapture log;
    EXPECT_FALSE(store->LastSave());
    EXPECT_TRUE(store->dirty());
    EXPECT_NE(store->Failure().find(path), std::string::npos) << store->Failure();
    const std::vector<std::string> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("tries again"), std::string::npos) << "no save comes after the last";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.reset();
    EXPECT_EQ(OpenPreferenceStore(path)->GetInt("Gold"), 880);
}

// A backup renamed over the file while the game runs: the game writes nothing into it, says so,
// and the file there, with whatever lies beside it under the store's name, opens as the backup
// was, also when the game is killed before it quits.
TEST_F(SharedStoreTest, AFileReplacedUnderTheGameIsLeftAsItIs) {
    const std::string backup = (folder / "backup.sqlite").string();
    {
        auto made = OpenPreferenceStore(backup);
        made->SetInt("Gold", 42);
        made->AddRecord(Game(4200));
        ASSERT_TRUE(made->SaveAndWait());
    }
    auto store = OpenPreferenceStore(path);
    for (int round = 0; round < 5; ++round) {
        store->SetInt("Gold", 500 + round);
        store->AddRecord(Game(100 * round));
        ASSERT_TRUE(store->SaveAndWait());
    }
    fs::rename(backup, path);
    // What a kill would leave: the files under the store's name, as they are.
    auto expectTheBackupAfterAKill = [&](const char* when) {
        SCOPED_TRACE(when);
        const fs::path killed = folder / when;
        fs::create_directories(killed);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (fs::exists(path + suffix)) {
                fs::copy_file(path + suffix, killed.string() + "/prefs.sqlite" + suffix);
            }
        }
        const std::string copy = (killed / "prefs.sqlite").string();
        EXPECT_EQ(Answer(copy, "PRAGMA quick_check"), "ok");
        EXPECT_EQ(Answer(copy, "SELECT value FROM prefs WHERE key = 'Gold'"), "42");
        EXPECT_EQ(Answer(copy, "SELECT group_concat(score) FROM records"), "4200");
    };
    expectTheBackupAfterAKill("before-the-next-save");

    store->SetInt("Gold", 600);
    store->AddRecord(Game(9000));
    {
        LogCapture log;
        EXPECT_FALSE(store->SaveAndWait());
        const std::vector<std::string> errors = Errors(log);
        EXPECT_EQ(errors.size(), 1u);
        for (const std::string& error : errors) {
            EXPECT_NE(error.find(path + " was replaced"), std::string::npos) << error;
            EXPECT_EQ(error.find("tries again"), std::string::npos) << error;
        }
    }
    EXPECT_EQ(store->GetInt("Gold"), 600) << "the game plays on with its values";
    expectTheBackupAfterAKill("after-the-next-save");

    store.reset();
    LogCapture log;
    auto reopened = OpenPreferenceStore(path);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened->GetInt("Gold"), 42);
    EXPECT_EQ(reopened->BestRecords(10, std::nullopt).size(), 1u);
}

}  // namespace
