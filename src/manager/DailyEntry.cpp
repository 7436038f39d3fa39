/*
 * Ties the home screen to the day's game: Start fixes the UTC day and fills the label with that
 * day's best score, and Request leaves the same day's seed for the next new game. As the day is
 * read once, a screen left open past midnight UTC still requests the day it shows.
 */
#include "manager/DailyEntry.h"

#include <string>
#include <vector>

#include "conf/PrefKeys.h"
#include "manager/GameRecorder.h"
#include "manager/GameRecords.h"
#include "manager/KeyedText.h"
#include "manager/ReplayRequest.h"
#include "platform/World.h"

namespace manager {

void DailyEntry::Start() {
    today_ = game::UtcDay(world().device().UtcSeconds());
    const std::optional<GameRecord> best =
        GameRecords(world().prefs()).BestDaily(game::DailySeed(today_));
    if (platform::Text* text = bestText.get()) {
        // The label follows the player's language; its figure is the day's.
        if (auto* keyed = text->object().GetComponent<KeyedText>()) {
            keyed->values = std::vector<std::string>{best ? std::to_string(best->score) : "-"};
            keyed->Refresh();
        }
    }
}

void DailyEntry::Request() const {
    if (world().prefs().GetInt(conf::PrefKeys::TO_HOME, 0) != 1) {
        ReplayRequest::Of(world()).nextStart = GameRecorder::Start{game::DailySeed(today_), true};
    }
}

}  // namespace manager
