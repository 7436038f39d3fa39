#include "manager/RecordsManager.h"

#include <cstdio>

#include "conf/PrefKeys.h"
#include "game/DailyGame.h"
#include "manager/GameRecords.h"
#include "manager/LanguageManager.h"
#include "manager/ReplayFile.h"
#include "manager/ReplayRequest.h"
#include "manager/StoredLanguage.h"
#include "manager/WidgetSwitch.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "util/Language.h"

namespace manager {

namespace {

int SecondsOfDay(std::int64_t utcSeconds) {
    const auto rest = static_cast<int>(utcSeconds % 86400);
    return rest < 0 ? rest + 86400 : rest;
}

// Shows the keyed text `key` in the player's language, its placeholders filled from `values`.
// The language cannot change on this screen, so the text is set once.
void ShowKeyed(const platform::Ref<platform::Text>& widget, const std::string& key,
               const std::vector<std::string>& values = {}) {
    SetText(widget, util::Language::FillPlaceholders(LanguageManager::GetText(key), &values));
    SetShown(widget, true);
}

}  // namespace

std::string RecordsManager::DateText(std::int64_t utcSeconds) {
    const int seconds = SecondsOfDay(utcSeconds);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
    return game::UtcDay(utcSeconds).Text() + " " + time;
}

std::string RecordsManager::ExportName(const GameRecord& record) {
    const int seconds = SecondsOfDay(record.ended);
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return "fourfall-" + std::to_string(game::UtcDay(record.ended).Number()) + "-" + time + "-" +
           std::to_string(record.score) + ".txt";
}

void RecordsManager::Start() {
    SelectChosenLanguage(world().prefs(), world().device());
    records_ = GameRecords(world().prefs()).Top(kRows);
    for (int i = 0; i < kRows; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        const bool filled = i < static_cast<int>(records_.size());
        if (platform::Object* backdrop = row.row.get()) {
            backdrop->SetActive(filled);
        }
        if (!filled) {
            continue;
        }
        const GameRecord& record = records_[static_cast<std::size_t>(i)];
        SetText(row.rank, std::to_string(i + 1) + ".");
        SetText(row.score, std::to_string(record.score));
        SetText(row.date, DateText(record.ended));
        SetShown(row.daily, record.daily);
    }
    SetShown(emptyText, records_.empty());
}

void RecordsManager::OnApplicationPause(bool paused) {
    (void)paused;
    // As on the other menu screens: the splash plays on the next visit home.
    world().prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 0);
}

void RecordsManager::Watch(int row) {
    if (row < 0 || row >= static_cast<int>(records_.size())) {
        return;
    }
    ReplayRequest::Set(records_[static_cast<std::size_t>(row)]);
    world().LoadScreen("Replay");
}

void RecordsManager::Export(int row) {
    if (row < 0 || row >= static_cast<int>(records_.size())) {
        return;
    }
    const GameRecord& record = records_[static_cast<std::size_t>(row)];
    const platform::Device::Shared shared =
        world().device().ShareTextFile(ExportName(record), ReplayFile::ToText(record));
    if (shared.where.empty()) {
        platform::Log::Error("The replay could not be exported: " + shared.error);
        ShowKeyed(statusText, "exportFailed");
        return;
    }
    platform::Log::Info("Replay exported to " + shared.where);
    // The file's name: a whole path crowds the screen, and the folder is always the same one.
    const std::size_t folderEnd = shared.where.find_last_of("/\\");
    ShowKeyed(statusText, shared.downloaded ? "exportDownloaded" : "exported",
              {folderEnd == std::string::npos ? shared.where : shared.where.substr(folderEnd + 1)});
}

}  // namespace manager
