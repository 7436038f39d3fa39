/*
 * Fills one set of rows with two lists in turn: the player's own records, loaded at start, and the
 * day's ranking, requested on each switch to it. today_ tells which list is showing. visit_ grows
 * with each showing, and a ranking request carries the number it began with, so an answer that
 * arrives after a switch is dropped. Watching and exporting work on the player's own records and
 * do nothing while the ranking is showing.
 */
#include "manager/RecordsManager.h"

#include <algorithm>
#include <cstdio>

#include "conf/PrefKeys.h"
#include "game/DailyGame.h"
#include "manager/DailyRanking.h"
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
    // The remainder keeps the sign of the dividend, so a time before 1970 needs a day added: -1
    // becomes 86399, which is 23:59:59.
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
    // For 45296 seconds, 45296 / 3600 is 12, and 45296 / 60 is 754, whose remainder by 60 is 34:
    // "12:34".
    std::snprintf(time, sizeof time, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
    return game::UtcDay(utcSeconds).Text() + " " + time;
}

std::string RecordsManager::ExportName(const GameRecord& record) {
    const int seconds = SecondsOfDay(record.ended);
    char time[16];
    // The seconds keep apart two games with the same score that ended in the same minute. There
    // are no colons, which some file systems refuse in names.
    std::snprintf(time, sizeof time, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return "fourfall-" + std::to_string(game::UtcDay(record.ended).Number()) + "-" + time + "-" +
           std::to_string(record.score) + ".txt";
}

void RecordsManager::Start() {
    SelectChosenLanguage(world().prefs(), world().device());
    records_ = GameRecords(world().prefs()).Top(kRows);
    if (platform::Object* button = todayButton.get()) {
        button->SetActive(DailyRanking(world()).offered());
    }
    ShowMine();
}

void RecordsManager::SwitchView() {
    // The way back is open even if the ranking is no longer offered; only the way there is
    // checked.
    if (today_) {
        ShowMine();
    } else if (DailyRanking(world()).offered()) {
        ShowToday();
    }
}

void RecordsManager::ShowMine() {
    today_ = false;
    // Makes ranking answers still on their way stale, so they cannot overwrite the player's own
    // rows.
    ++visit_;
    SetText(todayLabel, LanguageManager::GetText("rankingToday"));
    SetShown(hintText, true);
    // The line may still hold a ranking place or an export message.
    SetShown(statusText, false);
    for (int i = 0; i < kRows; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        // With 3 records, rows 0 to 2 are filled and the rest are hidden; hidden rows keep their
        // old texts.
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
        // The ranking view switches this button off on the rows it fills, so it is switched on
        // again here.
        if (platform::Object* button = row.exportButton.get()) {
            button->SetActive(true);
        }
    }
    SetText(emptyText, LanguageManager::GetText("recordsEmpty"));
    SetShown(emptyText, records_.empty());
}

void RecordsManager::ShowToday() {
    today_ = true;
    const int visit = ++visit_;
    SetText(todayLabel, LanguageManager::GetText("rankingMine"));
    SetShown(hintText, false);
    // The rows stay hidden until the answer comes, so that the player's own records do not stand
    // in for the ranking.
    for (const Row& row : rows) {
        if (platform::Object* backdrop = row.row.get()) {
            backdrop->SetActive(false);
        }
    }
    SetShown(statusText, false);
    // In this view one line serves for loading, for an unreachable ranking and for an empty one.
    ShowKeyed(emptyText, "rankingLoading");
    // Read once for both requests, so they ask about the same day even if midnight passes between
    // them.
    const std::string day = game::UtcDay(world().device().UtcSeconds()).Text();
    platform::Ref<RecordsManager> self = this;
    DailyRanking ranking(world());
    ranking.Top(day, [self, visit](const std::optional<std::vector<DailyRanking::Entry>>& top) {
        RecordsManager* screen = self.get();
        // The screen may be gone, or may have been switched away and back; in the second case the
        // newer request fills the rows.
        if (!screen || screen->visit_ != visit) {
            return;
        }
        if (!top) {
            ShowKeyed(screen->emptyText, "rankingUnreachable");
            return;
        }
        // A list longer than the rows is cut; a shorter one leaves the remaining rows hidden.
        const std::size_t shown = std::min(top->size(), screen->rows.size());
        for (std::size_t i = 0; i < shown; ++i) {
            const Row& row = screen->rows[i];
            const DailyRanking::Entry& entry = (*top)[i];
            if (platform::Object* backdrop = row.row.get()) {
                backdrop->SetActive(true);
            }
            SetText(row.rank, std::to_string(entry.rank) + ".");
            SetText(row.score, std::to_string(entry.score));
            // The date column carries the player's name in this view.
            SetText(row.date, entry.name);
            SetShown(row.daily, false);
            if (platform::Object* button = row.exportButton.get()) {
                button->SetActive(false);
            }
        }
        if (top->empty()) {
            ShowKeyed(screen->emptyText, "rankingEmpty");
        } else {
            SetShown(screen->emptyText, false);
        }
    });
    // This answer writes only the status line and the other one only the rows and the empty line,
    // so they may arrive in either order.
    ranking.PlaceOf(day, [self, visit](const std::optional<DailyRanking::Place>& place) {
        RecordsManager* screen = self.get();
        // A missing place is passed over without a message.
        if (!screen || screen->visit_ != visit || !place) {
            return;
        }
        if (place->rank <= 0) {
            ShowKeyed(screen->statusText, "rankingNotRanked");
            return;
        }
        // The first placeholder takes the rank as an ordinal, the second the total it is counted
        // in.
        ShowKeyed(screen->statusText, "rankingPlace",
                  {DailyRanking::Ordinal(place->rank), std::to_string(place->of)});
    });
}

void RecordsManager::OnApplicationPause(bool paused) {
    (void)paused;
    // As on the other menu screens: the splash plays on the next visit home.
    world().prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 0);
}

void RecordsManager::Watch(int row) {
    // In the ranking view a row number does not point into records_, so the call is ignored, as is
    // a number outside the list.
    if (today_ || row < 0 || row >= static_cast<int>(records_.size())) {
        return;
    }
    // Set before the screen is loaded, so the request is already in place for the replay.
    ReplayRequest::Of(world()).Set(records_[static_cast<std::size_t>(row)]);
    world().LoadScreen("Replay");
}

void RecordsManager::Export(int row) {
    if (today_ || row < 0 || row >= static_cast<int>(records_.size())) {
        return;
    }
    const GameRecord& record = records_[static_cast<std::size_t>(row)];
    const platform::Device::Shared shared =
        world().device().ShareTextFile(ExportName(record), ReplayFile::ToText(record));
    // An empty `where` counts as failure. Its reason goes to the log, while the player sees a
    // general message.
    if (shared.where.empty()) {
        platform::Log::Error("The replay could not be exported: " + shared.error);
        ShowKeyed(statusText, "exportFailed");
        return;
    }
    platform::Log::Info("Replay exported to " + shared.where);
    // The file's name: a whole path crowds the screen, and the folder is always the same one.
    const std::size_t folderEnd = shared.where.find_last_of("/\\");
    // Both separators are looked for. In "/a/b/game.txt" the last is at index 4, so the text from
    // 5 on, "game.txt", is shown; without a separator the whole string is.
    ShowKeyed(statusText, shared.downloaded ? "exportDownloaded" : "exported",
              {folderEnd == std::string::npos ? shared.where : shared.where.substr(folderEnd + 1)});
}

}  // namespace manager
