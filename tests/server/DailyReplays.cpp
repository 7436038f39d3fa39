#include "DailyReplays.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/Autoplay.h"
#include "conf/PrefKeys.h"
#include "game/ReplayFile.h"
#include "manager/GameRecorder.h"
#include "manager/GameRecords.h"
#include "manager/Manager.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "server/BoardOptions.h"
#include "util/Singleton.h"

namespace boardtest {

std::int64_t DayStart(const game::CalendarDay& day) {
    return server::BoardOptions::DayStartSeconds(day);
}

std::string PlayDailyReplay(const game::CalendarDay& day, int startingGold,
                            std::int64_t endedSeconds) {
    util::Singleton<manager::Manager>::ResetForNewRun();
    auto owned = std::make_unique<platform::MemoryPreferenceStore>();
    platform::MemoryPreferenceStore& store = *owned;
    store.SetInt(conf::PrefKeys::GOLD, startingGold);
    platform::HeadlessBackend backend(std::move(owned));
    backend.world().device().heldUtcSeconds = DayStart(day) + endedSeconds;
    screens::RegisterScreens(backend.world());
    manager::GameRecorder::RequestNext({game::DailySeed(day), true});
    std::ostringstream out;
    std::ostringstream err;
    if (app::Autoplay(backend, 1, false).Run(1, out, err) != 0 || store.records().empty()) {
        throw std::runtime_error("the bot did not finish the daily game: " + err.str());
    }
    return game::ReplayFile::ToText(*manager::GameRecords(store).Find(1));
}

std::string WithField(const std::string& replay, const std::string& name,
                      const std::string& value) {
    const std::string start = "\n" + name + " ";
    const std::size_t at = replay.find(start);
    if (at == std::string::npos) {
        throw std::invalid_argument("the replay has no " + name + " line");
    }
    const std::size_t from = at + start.size();
    return replay.substr(0, from) + value + replay.substr(replay.find('\n', from));
}

}  // namespace boardtest
