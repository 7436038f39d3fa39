#include "platform/PreferenceStoreFactory.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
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

std::unique_ptr<PreferenceStore> InMemory(const std::string& problem) {
    Log::Error(problem + "; settings are kept in memory for this run only");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path) {
    if (path.empty()) {
        return InMemory("No preference file");
    }
    const fs::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return InMemory("Cannot make the folder of the preference file " + path + " (" +
                            ec.message() + ")");
        }
    }

    std::string reason;
    const fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a regular file";
    } else {
        SqliteOpenResult opened = SqlitePreferenceStore::Open(path);
        if (opened.status == SqliteOpenResult::Status::Opened) {
            return std::move(opened.store);
        }
        if (opened.status == SqliteOpenResult::Status::Unusable) {
            return InMemory("Cannot use the preference file " + path + " (" + opened.reason + ")");
        }
        reason = opened.reason;
    }

    std::string movedTo;
    std::string moveError;
    if (!MoveAside(path, movedTo, moveError)) {
        return InMemory("The preference file " + path + " is unreadable (" + reason +
                        ") and could not be moved aside (" + moveError + ")");
    }
    SqliteOpenResult fresh = SqlitePreferenceStore::Open(path);
    if (fresh.status != SqliteOpenResult::Status::Opened) {
        return InMemory("The preference file " + path + " was unreadable (" + reason +
                        ") and was moved to " + movedTo + ", but no new one could be made (" +
                        fresh.reason + ")");
    }
    Log::Error("The preference file " + path + " was unreadable (" + reason +
               "); it was moved to " + movedTo + " and the game starts with default settings");
    return std::move(fresh.store);
}

}  // namespace platform
