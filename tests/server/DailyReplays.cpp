/*
 * Plays daily games without a display and returns them as replay text for tests to submit or
 * spoil. Each game gets a backend of its own, with an in-memory store and a held clock; the seed
 * is requested before any screen loads, key presses may make the first drops, and the autoplay bot
 * finishes. The finished game is then read back from that store. The manager singleton outlives a
 * call, so it is reset before each game. Failures surface as exceptions, and the field editor
 * works on the text alone.
 */
#include "DailyReplays.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/Autoplay.h"
#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/ReplayFile.h"
#include "manager/EventScript.h"
#include "manager/GameManager.h"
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

namespace {

// Runs frames until the game waits for a drop.
manager::GameManager& WaitForShape(platform::HeadlessBackend& backend) {
    // The bound turns a game that never gets ready into an exception instead of a hang.
    for (int frame = 0; frame < 600; ++frame) {
        backend.Step();
        // Looked up anew after every step, as there may be no manager yet in the first frames.
        manager::GameManager* gm = backend.world().FindObjectOfType<manager::GameManager>();
        if (gm && gm->State() == manager::GameManager::INTERACTING && gm->balls.currentShapeBalls) {
            return *gm;
        }
    }
    throw std::runtime_error("the daily game never waited for a drop");
}

// Drops the waiting shapes at the columns of `variant`'s digits in base 8, then keeps the game
// while it waits for the next drop.
void DropFirstShapes(platform::HeadlessBackend& backend, int variant) {
    platform::World& world = backend.world();
    world.LoadScreen("Game");
    // Variant 19 is 2 * 8 + 3, so the first shape goes three columns right of the left edge and
    // the second two. Variant 8 makes two drops as well, at 0 and then 1.
    for (; variant > 0; variant /= 8) {
        WaitForShape(backend);
        manager::EventScript* touch = world.FindObjectOfType<manager::EventScript>();
        // As far left as the board lets it, then one column to the right a press.
        for (int press = 0; press < conf::Config::NUMBER_OF_COLUMNS; ++press) {
            // One press for each column reaches the left edge from wherever the shape starts, so
            // the presses to the right count from a known place.
            touch->HandleKey(platform::Key::Left);
        }
        for (int press = 0; press < variant % 8; ++press) {
            touch->HandleKey(platform::Key::Right);
        }
        touch->HandleKey(platform::Key::Space);
    }
    WaitForShape(backend).KeepForTrip();
}

}  // namespace

std::string PlayDailyReplay(const game::CalendarDay& day, int variant, std::int64_t endedSeconds) {
    util::Singleton<manager::Manager>::ResetForNewRun();
    auto owned = std::make_unique<platform::MemoryPreferenceStore>();
    // Taken before the move below: the backend owns the store from then on, and this reference
    // holds as long as the backend lives.
    platform::MemoryPreferenceStore& store = *owned;
    // The player's own gold, which the daily game's purchases never touch.
    store.SetInt(conf::PrefKeys::GOLD, 5000);
    platform::HeadlessBackend backend(std::move(owned));
    backend.world().device().heldUtcSeconds = DayStart(day) + endedSeconds;
    screens::RegisterScreens(backend.world());
    // Has to come before DropFirstShapes, which loads the game screen and so would start a game
    // without this seed.
    manager::GameRecorder::RequestNext({game::DailySeed(day), true});
    if (variant > 0) {
        DropFirstShapes(backend, variant);
    }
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
    // A misspelt name would otherwise hand the test an unchanged replay.
    if (at == std::string::npos) {
        throw std::invalid_argument("the replay has no " + name + " line");
    }
    const std::size_t from = at + start.size();
    // The old value runs up to the next newline, so the line must end in one; the new value may be
    // of another length.
    return replay.substr(0, from) + value + replay.substr(replay.find('\n', from));
}

}  // namespace boardtest
