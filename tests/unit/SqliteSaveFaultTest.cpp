// Saves whose writes or syncs fail at the file system, through a VFS that wraps SQLite's own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TestFolder.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Write and Sync make the call return an error, Hold makes a sync wait, and None passes all
// through. The same values serve as the test parameters and as the switch the VFS reads.
enum class Fault { None, Write, Sync, Hold };

const char* NameOf(Fault fault) {
    return fault == Fault::Write  ? "Write"
           : fault == Fault::Sync ? "Sync"
           : fault == Fault::Hold ? "Hold"
                                  : "None";
}

// GoogleTest finds PrintTo by argument lookup, so a failing parameter prints as its name and not
// as a number or bytes.
void PrintTo(Fault fault, std::ostream* out) {
    *out << NameOf(fault);
}

// The default VFS with every file's writes or syncs failing while `fault` says so, or its syncs
// waiting until Release: a save then stays in the writer's hands for as long as a test needs.
// Registered as the default, so that the store opens its file through it.
class FaultyVfs {
public:
    // Static, because the method table holds plain C function pointers: the lambdas put there can
    // capture nothing and reach the switch only this way.
    static inline Fault fault = Fault::None;
    // Counts the calls refused, so that a test can tell a save that met the fault from one that
    // failed for another reason.
    static inline int failures = 0;

    // The switch changes under the mutex that the waiting sync holds while it tests the switch.
    // Without it the change and the notify could fall between that test and the wait, and the sync
    // would sleep on.
    static void Release() {
        {
            std::lock_guard lock(holding_);
            fault = Fault::None;
        }
        released_.notify_all();
    }

    // The base is looked up before the wrapper is registered, since afterwards the default would
    // be the wrapper itself. The copy keeps the base's other functions, and only the name, the
    // file size and xOpen differ.
    static void Install() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "faulty";
        // SQLite allocates szOsFile bytes for each open file, so the size must cover both this
        // File and the base's own structure behind it. If File takes 16 bytes and the base asks
        // for 120, that makes 136.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    static void Remove() {
        // SQLite picks an arbitrary default when the default VFS is unregistered, so the base is
        // registered again with 1 to be the default for certain. The next Install then finds it.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }

private:
    // `file` must stay the first member: SQLite knows only a sqlite3_file*, and Real casts that
    // pointer back to the whole File.
    struct File {
        sqlite3_file file;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* wrapper = reinterpret_cast<File*>(file);
        // One past the wrapper is the first byte of the extra room asked for in Install. The real
        // file lives in SQLite's own allocation, so nothing here frees it.
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        const int rc = base_->xOpen(base_, name, wrapper->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. A null from the
        // base must therefore stay null, or the close would go to a file that has no methods.
        wrapper->file.pMethods =
            wrapper->real->pMethods ? Methods(wrapper->real->pMethods) : nullptr;
        return rc;
    }

    // Everything is passed on, but for the two calls that fail on demand.
    static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
        static std::map<const sqlite3_io_methods*, sqlite3_io_methods> wrapped;
        // One table is made for each table the base hands out, and later files share it. Map nodes
        // don't move, so the pointer given to SQLite stays valid as others are added. The copy
        // also keeps iVersion, by which SQLite knows which methods it may call.
        auto [it, made] = wrapped.try_emplace(real, *real);
        if (made) {
            sqlite3_io_methods& methods = it->second;
            methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
            methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
            };
            methods.xWrite = [](sqlite3_file* f, const void* data, int amount,
                                sqlite3_int64 offset) {
                // Refused before the real call, so none of this write's bytes reach the file.
                if (fault == Fault::Write) {
                    ++failures;
                    return SQLITE_IOERR_WRITE;
                }
                return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return Real(f)->pMethods->xTruncate(Real(f), size);
            };
            methods.xSync = [](sqlite3_file* f, int flags) {
                // Here the writes before the sync have already gone through to the real file: the
                // data may be there, yet the save must count as failed.
                if (fault == Fault::Sync) {
                    ++failures;
                    return SQLITE_IOERR_FSYNC;
                }
                {
                    // Blocks the thread that runs the save, until Release. With any value but Hold
                    // the wait returns at once, and the lock is given up before the real sync
                    // runs.
                    std::unique_lock lock(holding_);
                    released_.wait(lock, [] { return fault != Fault::Hold; });
                }
                return Real(f)->pMethods->xSync(Real(f), flags);
            };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            };
            methods.xLock = [](sqlite3_file* f, int lock) {
                return Real(f)->pMethods->xLock(Real(f), lock);
            };
            methods.xUnlock = [](sqlite3_file* f, int lock) {
                return Real(f)->pMethods->xUnlock(Real(f), lock);
            };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            methods.xSectorSize = [](sqlite3_file* f) {
                return Real(f)->pMethods->xSectorSize(Real(f));
            };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                 void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            };
            methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            methods.xShmUnmap = [](sqlite3_file* f, int remove) {
                return Real(f)->pMethods->xShmUnmap(Real(f), remove);
            };
            methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
            };
            methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
                return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
            };
        }
        return &it->second;
    }

    static inline sqlite3_vfs* base_ = nullptr;
    // SQLite keeps the pointer it is given while the VFS is registered, so the structure needs
    // static storage.
    static inline sqlite3_vfs vfs_{};
    static inline std::mutex holding_;
    static inline std::condition_variable released_;
};

// SetUp runs before the test body opens a store, so the store gets the wrapped files. A store
// local to the body is gone before TearDown takes the VFS away, and the folder goes last, with the
// fixture.
class SaveFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { FaultyVfs::Install(); }
    void TearDown() override {
        // The switch is static and would carry over into the next test of the same process, also
        // after an ASSERT that left the body early.
        FaultyVfs::fault = Fault::None;
        FaultyVfs::Remove();
    }

    TestFolder dir{"fourfall-fault"};
    const fs::path folder = dir.path();
    const std::string path = dir.StorePath();
};

// A failed save is a failure however far the data got: logged, kept in memory, not reported as
// saved, and written by the next save.
TEST_P(SaveFaultTest, FailedSaveIsLoggedKeptAndWrittenNextTime) {
    auto store = platform::OpenPreferenceStore(path);
    // A store of another kind would not go through the VFS, and the faults would have nothing to
    // hit.
    ASSERT_NE(dynamic_cast<platform::SqlitePreferenceStore*>(store.get()), nullptr);
    std::vector<std::map<std::string, platform::PreferenceStore::Value>> reported;
    store->onSaved = [&](const platform::PreferenceStore::Values& held) {
        reported.push_back(held);
    };
    // A good save first: it gives the file an older value, 1000, and one report to count the later
    // ones from.
    store->SetInt("Gold", 1000);
    ASSERT_TRUE(store->SaveAndWait());
    ASSERT_EQ(reported.size(), 1u);

    FaultyVfs::fault = GetParam();
    FaultyVfs::failures = 0;
    store->SetInt("Gold", 880);
    store->SetInt("HighScore", 4200);
    store->SetString("balls.arr_0_flag", "False");
    {
        // This capture ends with the block, so it holds the lines of the failing save alone.
        platform::LogCapture log;
        EXPECT_FALSE(store->SaveAndWait());
        EXPECT_GT(FaultyVfs::failures, 0) << "the fault was never reached";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find(path), std::string::npos) << log.lines()[0].text;
    }
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(store->GetInt("Gold"), 880);
    EXPECT_EQ(store->GetInt("HighScore"), 4200);

    // Nothing is set again from here on, so whatever the next save writes comes from what the
    // store kept.
    FaultyVfs::fault = Fault::None;
    platform::LogCapture log;
    EXPECT_TRUE(store->SaveAndWait());
    EXPECT_FALSE(store->dirty());
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], store->values());
    // The store is closed first, so the values below are read back from the file and not from its
    // memory.
    store.reset();

    auto reopened = platform::OpenPreferenceStore(path);
    // The one line says that saves reach the file again.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Info) << log.lines()[0].text;
    EXPECT_EQ(reopened->GetInt("Gold"), 880);
    EXPECT_EQ(reopened->GetInt("HighScore"), 4200);
    EXPECT_EQ(reopened->GetString("balls.arr_0_flag"), "False");
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::Values(Fault::Write, Fault::Sync),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

platform::RecordRow Game(int score) {
    return {0, 1798000000, 1798000600, score, 0, 0, 7, "test", "1:30d2", ""};
}

// The home and records screens read the finished games while a save may be on its way to the
// disk: only a save that holds games makes them wait for it.
class HeldSaveTest : public SaveFaultTest {};

TEST_P(HeldSaveTest, ReadingTheGamesWaitsOnlyForASaveThatHoldsGames) {
    auto store = platform::OpenPreferenceStore(path);
    store->AddRecord(Game(500));
    ASSERT_TRUE(store->SaveAndWait());

    // Set only once the first save is done: the game must be on the disk for the read below to
    // find it.
    FaultyVfs::fault = Fault::Hold;
    store->SetInt("Gold", 880);
    // Save has to return while its sync is held, because Release comes later on this same thread.
    store->Save();
    // The async policy forces a thread of its own. A deferred read would start only at get(), and
    // wait_for would never call it ready.
    auto read =
        std::async(std::launch::async, [&] { return store->BestRecords(10, std::nullopt); });
    // Ten seconds is only the limit, as a ready read ends the wait at once. The result is kept and
    // checked after Release: leaving the test before that would destroy the future, which waits
    // for a read that may itself be waiting for the held sync.
    const bool readAtOnce = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    FaultyVfs::Release();
    EXPECT_TRUE(readAtOnce) << "the games waited for a save of values";
    EXPECT_EQ(read.get().size(), 1u);
    ASSERT_TRUE(store->SaveAndWait());

    FaultyVfs::fault = Fault::Hold;
    store->AddRecord(Game(900));
    store->Save();
    auto later =
        std::async(std::launch::async, [&] { return store->BestRecords(10, std::nullopt); });
    // Gives the read time to start while the sync is held; one that didn't wait would likely come
    // back with the first game alone. A slow start does no harm, since both games are expected
    // after Release too.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    FaultyVfs::Release();
    const std::vector<platform::RecordRow> games = later.get();
    ASSERT_EQ(games.size(), 2u) << "the game handed over is read once it is written";
    // The best score comes first, though 900 was added after 500.
    EXPECT_EQ(games[0].score, 900);
}

INSTANTIATE_TEST_SUITE_P(Held, HeldSaveTest, ::testing::Values(Fault::Hold),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
