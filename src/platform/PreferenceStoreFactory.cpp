#include "platform/PreferenceStoreFactory.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/Log.h"
#include "platform/PreferenceStoreLock.h"
#include "platform/SqlitePreferenceStore.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

bool Exists(const std::string& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(name, ec));
}

bool Taken(const std::string& name) {
    if (Exists(name)) {
        return true;
    }
    for (const char* suffix : kCompanions) {
        if (Exists(name + suffix)) {
            return true;
        }
    }
    return false;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its companions to a free "<path>.corrupt-<date>-<time>[-n]". A bad file
// is kept, never deleted: it may still hold settings worth rescuing.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    movedTo = base;
    for (int n = 2; Taken(movedTo); ++n) {
        movedTo = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : kCompanions) {
        if (Exists(path + suffix)) {
            fs::rename(path + suffix, movedTo + suffix, ec);
            if (ec) {
                error = std::string("its ") + suffix + " file: " + ec.message();
                return false;
            }
        }
    }
    return true;
}

// The file a path names, every symbolic link on the way followed, also a last one that leads
// to no file yet: SQLite keeps its companions beside the real file, so the store opens, and a
// bad file is moved aside, there.
std::optional<fs::path> RealPath(const fs::path& path, std::string& error) {
    constexpr int kMaxLinks = 40;
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    std::error_code missing;  // a path that leads to no file is fine: the store makes it
    for (int links = 0; !ec && fs::is_symlink(fs::symlink_status(real, missing)); ++links) {
        if (links == kMaxLinks) {
            error = "too many symbolic links";
            return std::nullopt;
        }
        fs::path target = fs::read_symlink(real, ec);
        if (!ec) {
            real = fs::weakly_canonical(real.parent_path() / target, ec);
        }
    }
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return real;
}

const char* KindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory:
            return "a directory";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "a special file";
    }
}

std::unique_ptr<PreferenceStore> InMemory(const std::string& problem) {
    Log::Error(problem + "; settings are kept in memory for this run only");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& givenPath) {
    if (givenPath.empty()) {
        return InMemory("No preference file");
    }
    const fs::path given(givenPath);
    std::error_code ec;
    if (given.has_parent_path()) {
        fs::create_directories(given.parent_path(), ec);
        if (ec) {
            return InMemory("Cannot make the folder of the preference file " + givenPath + " (" +
                            ec.message() + ")");
        }
    }
    std::string error;
    const std::optional<fs::path> real = RealPath(given, error);
    if (!real) {
        return InMemory("Cannot follow the preference file " + givenPath + " (" + error + ")");
    }
    const std::string path = real->string();
    // Messages name the file the player gave and, when it is a link, the file it leads to.
    const std::string named = path == givenPath ? path : givenPath + " (" + path + ")";

    // Taken before the file is looked at: two games starting at once never both make the file
    // or both move a bad one aside.
    PreferenceStoreLock lock(path);
    if (lock.heldElsewhere()) {
        return nullptr;
    }
    // Only a regular file is ever moved aside: whatever else the path names is not the game's.
    const fs::file_status status = fs::status(*real, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return InMemory("The preference file " + named + " is " + KindOf(status) +
                        ", not a regular file; it is left as it is");
    }
    SqliteOpenResult opened = SqlitePreferenceStore::Open(path, &lock);
    if (opened.status == SqliteOpenResult::Status::Opened) {
        return std::move(opened.store);
    }
    if (opened.status == SqliteOpenResult::Status::Unusable) {
        return InMemory("Cannot use the preference file " + named + " (" + opened.reason + ")");
    }
    const std::string& reason = opened.reason;

    std::string movedTo;
    std::string moveError;
    if (!MoveAside(path, movedTo, moveError)) {
        return InMemory("The preference file " + named + " is unreadable (" + reason +
                        ") and could not be moved aside (" + moveError + ")");
    }
    SqliteOpenResult fresh = SqlitePreferenceStore::Open(path, &lock);
    if (fresh.status != SqliteOpenResult::Status::Opened) {
        return InMemory("The preference file " + named + " was unreadable (" + reason +
                        ") and was moved to " + movedTo + ", but no new one could be made (" +
                        fresh.reason + ")");
    }
    Log::Error("The preference file " + named + " was unreadable (" + reason +
               "); it was moved to " + movedTo + " and the game starts with default settings");
    return std::move(fresh.store);
}

}  // namespace platform
