/*
 * Opens preference stores on real files through OpenPreferenceStore and judges them by what a
 * second open reads, by the bytes left on disk and by the captured log. StoreTest gives each test
 * its own folder and path, and the tests of bad files, foreign rows and non-files run one body
 * over a table of cases. A LogCapture has to exist before the open or save whose messages it
 * counts. Tests of what survives mostly close the first store, by a scope or a reset, before
 * opening the path again. Trouble from outside comes from a second SQLite connection or from a
 * small mounted disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "StoreFiles.h"
#include "TestFolder.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/SqlitePreferenceStore.h"
#if FOURFALL_WINDOW
#include "platform/sdl/PreferencePath.h"
#endif

namespace {

namespace fs = std::filesystem;

using platform::LogCapture;
using platform::LogLevel;
using platform::MemoryPreferenceStore;
using platform::OpenPreferenceStore;
using platform::PreferenceStore;
using platform::SqlitePreferenceStore;

// A file that cannot be opened reads as an empty string, just as an empty file does, so a match
// with non-empty bytes also proves that the file exists.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the caller's next line opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The seed is fixed, so the same count gives the same bytes on every call. Tests rely on this:
// they write RandomBytes(4096), let the file be moved, and compare it with a second call.
std::string RandomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// OpenPreferenceStore hands back a usable store even when it falls back to memory, so only the
// dynamic type tells the two apart. The cast is on a pointer because a failed cast then gives null
// instead of throwing.
bool IsFileBacked(const PreferenceStore& store) {
    return dynamic_cast<const SqlitePreferenceStore*>(&store) != nullptr;
}

// A fresh folder per test, removed afterwards.
class StoreTest : public ::testing::Test {
protected:
    // What a bad file was renamed to: everything beside it but its companions.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        // The listing does not go into subfolders. A file moved aside elsewhere, as in the link
        // test, has to be looked for in its own folder.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            // A moved companion carries the same prefix as its file, so without this check one
            // moved store with both companions would count as three.
            bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.sqlite.corrupt-") && !companion) {
                moved.push_back(entry.path());
            }
        }
        // Directory listings come in no fixed order.
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    // The order of these members matters: folder and path are initialised from dir, so dir has to
    // be declared first.
    TestFolder dir{"fourfall-store"};
    const fs::path folder = dir.path();
    const std::string path = dir.StorePath();
};

TEST_F(StoreTest, ValuesKeepTheirTypeThroughReopen) {
    // The length is given because a plain literal would end at the nul, after 31 characters, and
    // lose the 10 that follow. Used as key and as value, the text would break SQL put together by
    // pasting and would be cut short if handled as a C string.
    const std::string awkward("quote ' \"; DROP TABLE prefs; --\0 after nul", 42);
    {
        LogCapture log;
        auto store = OpenPreferenceStore(path);
        ASSERT_TRUE(IsFileBacked(*store));
        store->SetInt("HighScore", 123456);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetFloat("totalScore", 0.1f);
        store->SetFloat("huge", -3.4e38f);
        store->SetString("language", "TR");
        store->SetString("empty", "");
        store->SetString("turkish", "ğüşıöç İ");
        store->SetString(awkward, awkward);
        EXPECT_TRUE(store->SaveAndWait());
        EXPECT_TRUE(log.lines().empty());
    }
    LogCapture log;
    auto store = OpenPreferenceStore(path);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store->values().size(), 9u);
    EXPECT_EQ(store->GetInt("HighScore"), 123456);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    // Exact equality is intended: a float widened to SQLite's eight-byte REAL and narrowed again
    // comes back unchanged.
    EXPECT_EQ(store->GetFloat("totalScore"), 0.1f);
    EXPECT_EQ(store->GetFloat("huge"), -3.4e38f);
    EXPECT_EQ(store->GetString("language"), "TR");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_EQ(store->GetString("turkish"), "ğüşıöç İ");
    EXPECT_EQ(store->GetString(awkward), awkward);

    // Absent keys and keys of another type read as the default.
    EXPECT_EQ(store->GetInt("firstRun", 1), 1);
    EXPECT_EQ(store->GetString("Gold", "none"), "none");
    EXPECT_EQ(store->GetInt("totalScore", -1), -1);
    EXPECT_EQ(store->GetFloat("language", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("HighScore", "none"), "none");

    // Loaded values are what was written: writing them again is no change.
    store->SetInt("HighScore", 123456);
    store->SetFloat("totalScore", 0.1f);
    store->SetString(awkward, awkward);
    EXPECT_FALSE(store->dirty());
}

// The first save puts the rows into the file, so the second has something to remove and to
// replace. A key holds one value of one type: once "shape" is a string, no integer may be left
// behind for GetInt to find.
TEST_F(StoreTest, DeletesAndTypeChangesSurviveReopen) {
    {
        auto store = OpenPreferenceStore(path);
        store->SetInt("toHome", 1);
        store->SetInt("shape", 3);
        store->SetInt("keep", 5);
        ASSERT_TRUE(store->SaveAndWait());
        store->DeleteKey("toHome");
        store->SetString("shape", "three");
        ASSERT_TRUE(store->SaveAndWait());
    }
    auto store = OpenPreferenceStore(path);
    EXPECT_FALSE(store->HasKey("toHome"));
    EXPECT_EQ(store->GetString("shape"), "three");
    EXPECT_EQ(store->GetInt("shape", -1), -1);
    EXPECT_EQ(store->GetInt("keep"), 5);
}

// Closing a store does not save by itself. The 20 was set but never handed to a save, so the 1000
// from before is what the file gives back.
TEST_F(StoreTest, UnsavedChangesAreNotWritten) {
    {
        auto store = OpenPreferenceStore(path);
        store->SetInt("Gold", 1000);
        ASSERT_TRUE(store->SaveAndWait());
        store->SetInt("Gold", 20);
    }
    EXPECT_EQ(OpenPreferenceStore(path)->GetInt("Gold"), 1000);
}

// Saves handed over without waiting are written one by one, in order: each report holds what
// the store held at its save, and closing the store writes the last.
TEST_F(StoreTest, SavesAreWrittenInOrderAndTheLastBeforeTheStoreCloses) {
    // The hook keeps a reference to its vector, so both are declared outside the block and outlive
    // the store.
    std::vector<PreferenceStore::Values> expected;
    std::vector<PreferenceStore::Values> reported;
    {
        auto store = OpenPreferenceStore(path);
        store->onSaved = [&](const PreferenceStore::Values& held) { reported.push_back(held); };
        for (int round = 0; round < 5; ++round) {
            store->SetInt("Gold", round);
            store->SetInt("round" + std::to_string(round), round);
            store->Save();
            // A copy taken at each save, since later rounds change the store. After round 2 it
            // holds four values: Gold at 2 and round0 to round2. Saves merged into one, or a
            // report made from later values, would make the lists differ.
            expected.push_back(store->values());
        }
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(reported, expected);
        store->SetInt("Gold", 1000);
        // There is deliberately no Flush here: leaving the block has to finish this save, or the
        // reopened store would read 4.
        store->Save();
    }
    EXPECT_EQ(OpenPreferenceStore(path)->GetInt("Gold"), 1000);
}

// Another program (a backup, a sync tool) holding the file's write lock.
class LockedFile {
public:
    explicit LockedFile(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write,
        // and this connection makes none, so nothing would be locked.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~LockedFile() { Release(); }
    void Release() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        // The destructor calls Release again after a test has done so; the null keeps that second
        // call from closing the same connection twice.
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// A lock that lasts makes saves fail for real: said once, nothing reported saved, everything
// written by the first save after the lock is gone.
TEST_F(StoreTest, FailedSaveKeepsTheChangesForTheNextSave) {
    auto store = OpenPreferenceStore(path);
    std::vector<PreferenceStore::Values> reported;
    store->onSaved = [&](const PreferenceStore::Values& held) { reported.push_back(held); };
    store->SetInt("Gold", 1000);
    ASSERT_TRUE(store->SaveAndWait());

    LockedFile other(path);
    store->SetInt("Gold", 880);
    store->SetInt("HighScore", 4200);
    // Gold goes from 1000 to 880, is deleted and comes back as 860, all while the file is locked.
    // The later save has to write the final state, not any step on the way.
    store->DeleteKey("Gold");
    store->SetInt("Gold", 860);
    {
        LogCapture log;
        EXPECT_FALSE(store->SaveAndWait());
        store->SetInt("Stars", 3);
        EXPECT_FALSE(store->SaveAndWait());
        std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), 1u) << "the same failure again is no news";
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    }
    // The one report is from the save before the lock.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(store->GetInt("Gold"), 860);
    EXPECT_EQ(store->GetInt("HighScore"), 4200);
    other.Release();

    LogCapture log;
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_TRUE(Errors(log).empty());
    EXPECT_TRUE(log.Contains("Preferences are saved to " + path + " again"));
    EXPECT_FALSE(store->dirty());
    ASSERT_EQ(reported.size(), 2u);
    // The report after recovery holds the whole store, including Stars, which was set between the
    // two failed saves.
    EXPECT_EQ(reported[1], store->values());
    store.reset();
    auto reopened = OpenPreferenceStore(path);
    EXPECT_EQ(reopened->GetInt("Gold"), 860);
    EXPECT_EQ(reopened->GetInt("HighScore"), 4200);
    EXPECT_EQ(reopened->GetInt("Stars"), 3);
}

// The game's thread hands a save over and goes on; the writer waits out a short lock.
TEST_F(StoreTest, ABriefLockIsWaitedOut) {
    auto store = OpenPreferenceStore(path);
    int saved = 0;
    store->onSaved = [&](const PreferenceStore::Values&) { ++saved; };
    LockedFile other(path);
    store->SetInt("Gold", 1000);
    store->Save();
    // The lock is still held, so the save cannot have reached the file: handing a save over does
    // not clear the dirty state, only a finished write does.
    EXPECT_TRUE(store->dirty());
    // Gives the writer time to run into the lock. Released at once, the lock might be gone before
    // the first attempt, and no waiting would be tested.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    other.Release();

    LogCapture log;
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(store->dirty());
}

// What a save reports is what the file holds, read back: a file that drops rows (a trigger
// another program added while the game runs) fails the save.
TEST_F(StoreTest, ASaveTheFileDoesNotKeepIsNoSave) {
    auto store = OpenPreferenceStore(path);
    int saved = 0;
    store->onSaved = [&](const PreferenceStore::Values&) { ++saved; };
    // The trigger is added after the open because a file that already has one is moved aside, as
    // the TriggerThatDeletes case shows. SQLite reports no error for the insert, so only reading
    // the rows back reveals the loss.
    Sql(path, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
    store->SetInt("Gold", 1000);
    LogCapture log;
    EXPECT_FALSE(store->SaveAndWait());
    EXPECT_EQ(saved, 0);
    std::vector<std::string> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path + " did not keep 'Gold'"), std::string::npos) << errors[0];
}

// One case for a parameterised test. The name becomes part of the test's name, so it must be
// unique in its table and made of letters and digits. The function gets a path where nothing
// exists yet and leaves there what the store will meet.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by argument lookup and prints the name for a parameter, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) {
    *os << file.name;
}

// Makes a healthy store of 300 values with 200 characters each, about 60000 bytes and so well over
// ten pages of 4096. The store closes before the file is read, because SQLite folds the -wal file
// into the main one on the last close; read sooner, the bytes could lack the rows.
std::string ManyPages(const fs::path& file) {
    {
        auto store = OpenPreferenceStore(file.string());
        for (int i = 0; i < 300; ++i) {
            store->SetString("balls.arr_" + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        store->SaveAndWait();
    }
    return ReadBytes(file);
}

const BadFile kBadFiles[] = {
    {"RandomBytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192)); }},
    {"TruncatedInAPage",
     [](const fs::path& file) {
         std::string bytes = ManyPages(file);
         // The extra 1000 keeps the cut off a page boundary. With 20 pages it falls 1000 bytes
         // into a page, and with 21 pages 3048 bytes into one.
         WriteBytes(file, bytes.substr(0, bytes.size() / 2 + 1000));
     }},
    // A b-tree page whose free-space pointer leads outside the page: reading may well work,
    // only the integrity check finds it.
    {"BadFreeSpacePointer",
     [](const fs::path& file) {
         std::string bytes = ManyPages(file);
         // Dividing down to whole pages before halving gives the start of a page: 20 pages, or
         // 81920 bytes, give page 10 at 40960. Bytes 1 and 2 of the page then read as 0x0FFF, or
         // 4095, so a free block there would start on the last byte and run over the end.
         const size_t page = bytes.size() / 4096 / 2 * 4096;
         bytes[page + 1] = 0x0F;
         bytes[page + 2] = static_cast<char>(0xFF);
         WriteBytes(file, bytes);
     }},
    {"ForeignTables",
     [](const fs::path& file) { Sql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"OtherPrefsTable",
     [](const fs::path& file) { Sql(file, "CREATE TABLE prefs (key TEXT, value TEXT)"); }},
    // Declared otherwise than the game's table: each would drop or refuse what is saved.
    {"TriggerThatDeletes",
     [](const fs::path& file) {
         Sql(file,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
             "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     }},
    {"IntegerKey",
     [](const fs::path& file) {
         // SQLite accepts nothing but integers in an INTEGER PRIMARY KEY, so a key such as 'Gold'
         // would be refused.
         Sql(file, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, type INTEGER NOT NULL, value)");
     }},
    {"TextValues",
     [](const fs::path& file) {
         // A TEXT column turns numbers into text: 1000 would be stored as '1000' and no longer
         // read as an integer.
         Sql(file,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
             "value TEXT)");
     }},
    {"ExtraColumn",
     [](const fs::path& file) {
         // The extra column has no default, so an insert that names just key, type and value would
         // break its NOT NULL rule.
         Sql(file,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
             "note TEXT NOT NULL)");
     }},
    // The table of finished games as another program declares it, or without its index.
    {"OtherRecordsTable",
     [](const fs::path& file) {
         Sql(file,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
             "CREATE TABLE records (id INTEGER PRIMARY KEY, score INTEGER, ended INTEGER);"
             "CREATE INDEX records_best ON records (score DESC, ended, id)");
     }},
    {"RecordsWithoutTheirIndex",
     [](const fs::path& file) {
         // Called for the file it leaves, not for the bytes it returns: a store with the game's
         // own tables, from which just the index is then taken away.
         ManyPages(file);
         Sql(file, "DROP INDEX records_best");
     }},
    {"View",
     [](const fs::path& file) {
         Sql(file,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
             "CREATE VIEW gold AS SELECT value FROM prefs WHERE key = 'Gold'");
     }},
};

class BadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsMovedAsideAndAFreshStoreServesDefaults) {
    GetParam().make(path);
    // Read before the open, which moves the file; the moved copy has to match byte for byte.
    const std::string before = ReadBytes(path);

    LogCapture log;
    auto store = OpenPreferenceStore(path);
    ASSERT_TRUE(IsFileBacked(*store));
    EXPECT_EQ(store->GetInt("Gold", 1000), 1000);
    EXPECT_TRUE(store->values().empty());

    std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), before);
    std::vector<std::string> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    // The space matters: the moved file's name starts with the same path, so the bare path would
    // be found there even if the message never named the original.
    EXPECT_NE(errors[0].find(path + " "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];

    store->SetInt("Gold", 20);
    EXPECT_TRUE(store->SaveAndWait());
    store.reset();
    EXPECT_EQ(OpenPreferenceStore(path)->GetInt("Gold"), 20);
    // The capture spans the whole test, so a count that is still one shows that the fresh file was
    // accepted without complaint when reopened.
    EXPECT_EQ(Errors(log).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a regular file is ever the game's to move aside: whatever else the path names is left as
// it is, and the settings live in memory.
const BadFile kNotFiles[] = {
    {"Directory",
     [](const fs::path& file) {
         fs::create_directory(file);
         WriteBytes(file / "inside.txt", "kept");
     }},
    {"Pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
    {"LinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }},
};

class NotAFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(NotAFileTest, IsLeftAloneAndTheSettingsLiveInMemory) {
    GetParam().make(path);
    // symlink_status looks at the link itself, not at what it leads to, so a link replaced by a
    // regular file would show up as a changed type.
    const fs::file_type before = fs::symlink_status(path).type();

    LogCapture log;
    auto store = OpenPreferenceStore(path);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    std::vector<std::string> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not a regular file"), std::string::npos) << errors[0];
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    // Renaming through the link would hit the device itself, which is possible when the tests run
    // as root.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (before == fs::file_type::directory) {
        EXPECT_EQ(ReadBytes(fs::path(path) / "inside.txt"), "kept");
    }
    store->SetInt("Gold", 7);
    // A memory store reports success although nothing lasts beyond it, so the game needs no
    // special case for it.
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_EQ(store->GetInt("Gold"), 7);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAFileTest, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A link is followed once: the file it leads to is the one opened, keeps SQLite's companions
// beside it, and is the one moved aside when it is bad; the link stays.
TEST_F(StoreTest, ALinkLeadsToTheFileThatIsUsed) {
    fs::create_directories(folder / "real");
    const fs::path target = folder / "real" / "target.sqlite";
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("real/target.sqlite", path);  // leads to no file yet
    {
        auto store = OpenPreferenceStore(path);
        ASSERT_TRUE(IsFileBacked(*store));
        store->SetInt("Gold", 1000);
        ASSERT_TRUE(store->SaveAndWait());
        // Checked while the store is open, since SQLite removes the -wal file when the last
        // connection closes.
        EXPECT_TRUE(fs::exists(target.string() + "-wal"));
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(OpenPreferenceStore(path)->GetInt("Gold"), 1000);

    WriteBytes(target, RandomBytes(4096));
    LogCapture log;
    auto store = OpenPreferenceStore(path);
    ASSERT_TRUE(IsFileBacked(*store));
    EXPECT_TRUE(store->values().empty());
    EXPECT_EQ(Errors(log).size(), 1u);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(MovedAside().empty());
    std::vector<std::string> moved;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "real")) {
        if (entry.path().filename().string().starts_with("target.sqlite.corrupt-")) {
            moved.push_back(ReadBytes(entry.path()));
        }
    }
    // Comparing whole lists checks the number of moved files and their bytes together.
    EXPECT_EQ(moved, std::vector<std::string>{RandomBytes(4096)});
}

// A row the game cannot have written reads as the key's default, with one warning naming the
// file and the key; the row stays in the file until the game writes that key.
struct StoredRow {
    const char* name;
    // Pasted as it stands between the brackets of VALUES, so text needs its SQL quotes here.
    const char* row;  // key, type, value
};

void PrintTo(const StoredRow& row, std::ostream* os) {
    *os << row.name;
}

// Each row uses the key 'Gold', which the test reads. The value column has no declared type, so
// SQLite keeps text, reals and blobs as given, and 'int' stays text in the type column because it
// is no number. The range cases overshoot on purpose: 9000000000 is above INT_MAX, 2147483647, and
// 9.9e99 is above the largest float, about 3.4e38.
const StoredRow kForeignRows[] = {
    {"Blob", "'Gold', 0, x'01020304'"},
    {"Null", "'Gold', 0, NULL"},
    {"TextForAnInt", "'Gold', 0, '1000'"},
    {"RealForAnInt", "'Gold', 0, 9.9e99"},
    {"IntBeyondItsRange", "'Gold', 0, 9000000000"},
    {"FloatBeyondItsRange", "'Gold', 1, 9.9e99"},
    {"TextForAFloat", "'Gold', 1, 'abc'"},
    {"BlobForAString", "'Gold', 2, x'41'"},
    {"UnknownType", "'Gold', 7, 1"},
    {"TypeAsText", "'Gold', 'int', 1"},
};

class ForeignRowTest : public StoreTest, public ::testing::WithParamInterface<StoredRow> {};

TEST_P(ForeignRowTest, ReadsAsTheDefaultWithOneWarning) {
    {
        auto store = OpenPreferenceStore(path);
        store->SetInt("Stars", 3);
        ASSERT_TRUE(store->SaveAndWait());
    }
    // The first store has closed by now and left the table this insert needs.
    Sql(path, (std::string("INSERT INTO prefs (key, type, value) VALUES (") + GetParam().row + ")")
                  .c_str());
    {
        LogCapture log;
        auto store = OpenPreferenceStore(path);
        ASSERT_TRUE(IsFileBacked(*store));
        EXPECT_FALSE(store->HasKey("Gold"));
        EXPECT_EQ(store->GetInt("Gold", 55), 55);
        EXPECT_EQ(store->GetInt("Stars"), 3);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("'Gold' in " + path), std::string::npos)
            << log.lines()[0].text;
        EXPECT_TRUE(MovedAside().empty());
        // Saving another key must neither fail over the unreadable row nor remove it, which the
        // warning at the next open confirms.
        store->SetInt("Stars", 4);
        ASSERT_TRUE(store->SaveAndWait());
    }
    {
        LogCapture log;
        auto store = OpenPreferenceStore(path);
        EXPECT_EQ(log.lines().size(), 1u) << "the row is still there";
        // The key is the table's primary key, so the new value takes the foreign row's place
        // instead of standing beside it, and the last open has nothing to warn about.
        store->SetInt("Gold", 1000);
        ASSERT_TRUE(store->SaveAndWait());
    }
    LogCapture log;
    EXPECT_EQ(OpenPreferenceStore(path)->GetInt("Gold"), 1000);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ForeignRowTest, ::testing::ValuesIn(kForeignRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The hook that makes a save last beyond the file (the browser's copy) follows only real writes.
TEST_F(StoreTest, SavedHookRunsOnlyAfterChangesReachedTheFile) {
    auto store = OpenPreferenceStore(path);
    int saved = 0;
    store->onSaved = [&](const PreferenceStore::Values&) { ++saved; };
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_EQ(saved, 0) << "nothing was dirty";

    store->onSaved = [&](const PreferenceStore::Values& held) {
        ++saved;
        // A second connection sees only committed data. If the hook ran too early, this store
        // would find no Gold.
        auto reopened = OpenPreferenceStore(path);
        EXPECT_EQ(reopened->GetInt("Gold"), 100) << "hook ran before the commit";
        EXPECT_EQ(held, reopened->values());
    };
    store->SetInt("Gold", 100);
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_EQ(saved, 1);
    store->SetInt("Gold", 100);
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_EQ(saved, 1) << "an unchanged value writes nothing";
}

// SQLite reads an empty file as an empty database: nothing is wrong with it.
TEST_F(StoreTest, EmptyFileIsAnEmptyStore) {
    WriteBytes(path, "");
    LogCapture log;
    auto store = OpenPreferenceStore(path);
    ASSERT_TRUE(IsFileBacked(*store));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(MovedAside().empty());
    store->SetString("language", "EN");
    EXPECT_TRUE(store->SaveAndWait());
    store.reset();
    EXPECT_EQ(OpenPreferenceStore(path)->GetString("language"), "EN");
}

TEST_F(StoreTest, CompanionsMoveWithTheFileAndNoNameIsReused) {
    // Both rounds use the same bad bytes and follow each other closely, so a new name built from
    // the content or a coarse clock alone would clash. The second round also overwrites the fresh
    // store that the first one left.
    for (int round = 0; round < 2; ++round) {
        WriteBytes(path, RandomBytes(4096));
        WriteBytes(path + "-wal", "wal " + std::to_string(round));
        WriteBytes(path + "-shm", "shm " + std::to_string(round));
        ASSERT_TRUE(IsFileBacked(*OpenPreferenceStore(path)));
    }
    std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::set<std::string> wals;
    for (const fs::path& file : moved) {
        EXPECT_EQ(ReadBytes(file), RandomBytes(4096));
        // The text names its round, so finding both in the set proves that neither move overwrote
        // the other and that each -wal file followed its own store.
        wals.insert(ReadBytes(file.string() + "-wal"));
        EXPECT_TRUE(fs::exists(file.string() + "-shm"));
    }
    EXPECT_EQ(wals, (std::set<std::string>{"wal 0", "wal 1"}));
}

// Root may write anywhere, but not below a regular file.
TEST_F(StoreTest, UnusableFolderFallsBackToMemory) {
    WriteBytes(folder / "plain", "a file, not a folder");
    const std::string unusable = (folder / "plain" / "prefs.sqlite").string();
    LogCapture log;
    auto store = OpenPreferenceStore(unusable);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    std::vector<std::string> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(unusable), std::string::npos) << errors[0];
    store->SetInt("Gold", 7);
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_EQ(store->GetInt("Gold"), 7);
    EXPECT_EQ(ReadBytes(folder / "plain"), "a file, not a folder");
}

TEST_F(StoreTest, MissingFoldersAreMade) {
    const std::string nested = (folder / "a" / "b" / "prefs.sqlite").string();
    auto store = OpenPreferenceStore(nested);
    ASSERT_TRUE(IsFileBacked(*store));
    store->SetInt("firstRun", 0);
    EXPECT_TRUE(store->SaveAndWait());
    store.reset();
    // The default is 1, so a 0 can only have come from the file.
    EXPECT_EQ(OpenPreferenceStore(nested)->GetInt("firstRun", 1), 0);
}

// A small tmpfs, for a disk that is really full and a folder that cannot be moved.
class MountedStoreTest : public StoreTest {
protected:
    // Returns false where mounting is not permitted, and the caller then skips its test and prints
    // errno. Only mounts that succeeded are remembered for TearDown.
    bool Mount(const fs::path& at, const char* size) {
        fs::create_directories(at);
        if (mount("tmpfs", at.c_str(), "tmpfs", 0, size) != 0) {
            return false;
        }
        mounted_.push_back(at);
        return true;
    }
    void TearDown() override {
        // Undone newest first, so a mount inside another goes before the one that holds it. This
        // has to happen before the fixture's folder is removed, which a mount still in place would
        // prevent; MNT_DETACH works even if a file there is still open.
        for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) {
            umount2(it->c_str(), MNT_DETACH);
        }
        StoreTest::TearDown();
    }

private:
    std::vector<fs::path> mounted_;
};

TEST_F(MountedStoreTest, FullDiskFailsTheSaveUntilThereIsRoom) {
    const fs::path small = folder / "small";
    if (!Mount(small, "size=256k")) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    const std::string file = (small / "prefs.sqlite").string();
    auto store = OpenPreferenceStore(file);
    ASSERT_TRUE(IsFileBacked(*store));
    store->SetInt("Gold", 1000);
    ASSERT_TRUE(store->SaveAndWait());

    // Fill the disk to the last byte.
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Each write adds one block until the disk refuses, which puts the stream in a failed
        // state and ends the loop.
        while (filler.write(block.data(), block.size())) {
        }
    }
    // About 80000 bytes, far more than spare room in the pages the store already has, so the save
    // has to ask the full disk for space.
    for (int i = 0; i < 20; ++i) {
        store->SetString("balls.arr_" + std::to_string(i), std::string(4000, 'b'));
    }
    store->SetInt("Gold", 880);
    {
        LogCapture log;
        EXPECT_FALSE(store->SaveAndWait());
        std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    }
    EXPECT_EQ(store->GetInt("Gold"), 880);
    EXPECT_TRUE(store->dirty());

    // The filler's stream was closed at the end of its block; a file that is still open would keep
    // its space after removal. The next save then writes the held changes without any of them
    // being set again.
    fs::remove(small / "filler");
    EXPECT_TRUE(store->SaveAndWait());
    store.reset();
    auto reopened = OpenPreferenceStore(file);
    EXPECT_EQ(reopened->GetInt("Gold"), 880);
    EXPECT_EQ(reopened->GetString("balls.arr_19"), std::string(4000, 'b'));
}

#if FOURFALL_WINDOW  // the default path comes from SDL, absent from builds without the window
TEST_F(StoreTest, DefaultPathIsInTheUsersDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied at once because setenv may invalidate the pointer getenv returned. Afterwards the
    // pointer serves only to tell an unset variable from an empty one, so that the environment is
    // put back exactly.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const std::string defaultPath = platform::DefaultPreferencePath();
    previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(defaultPath, (folder / "Fourfall" / "Fourfall" / "prefs.sqlite").string());
    // Asking for the path also creates its folders.
    EXPECT_TRUE(fs::is_directory(folder / "Fourfall" / "Fourfall"));
}
#endif

}  // namespace
