/*
 * Follows one game from its seed to its record: Begin or Resume sets the fields, Observe counts
 * frames, and Add logs each move with the frames since the one before. Keep writes this state to
 * the store as the values that Resume reads back, and Finish encodes the log into the record. A
 * game whose stored log did not read plays on with logged_ false, which makes Keep write the seed
 * and draws alone and Finish return nothing. What the next game starts with waits in the playing
 * world's ReplayRequest until Begin or Resume takes it.
 */
#include "manager/GameRecorder.h"

#include <charconv>
#include <string>
#include <utility>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "manager/ReplayRequest.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace manager {

using conf::PrefKeys;

namespace {

// The hand-offs of the world that is playing; none outside every world.
ReplayRequest* HandOff() {
    platform::World* world = platform::World::Current();
    return world ? &ReplayRequest::Of(*world) : nullptr;
}

// The start asked for the next game, once.
std::optional<GameRecorder::Start> TakeNext() {
    ReplayRequest* handOff = HandOff();
    return handOff ? std::exchange(handOff->nextStart, std::nullopt) : std::nullopt;
}

// Reads a number only when the whole text is one. Missing, malformed and too large for T all give
// nullopt, so a stored 0 stays distinct from no value.
template <class T>
std::optional<T> StoredNumber(const platform::PreferenceStore& prefs, const char* key) {
    const std::string text = prefs.GetString(key, "");
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that does not fit: "12a" gives 12
    // with `end` at the "a", so only the comparison with the text's end refuses it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// A second request before the next game replaces the first; outside every world the request is
// dropped.
void GameRecorder::RequestNext(Start start) {
    if (ReplayRequest* handOff = HandOff()) {
        handOff->nextStart = start;
    }
}

std::shared_ptr<platform::PreferenceStore> GameRecorder::ReplayStore() {
    ReplayRequest* handOff = HandOff();
    return handOff ? handOff->replayStore.lock() : nullptr;
}

void GameRecorder::Begin(platform::Random& run, int gold, std::int64_t now) {
    // value_or evaluates its argument either way, so the run's generator gives out a seed even
    // when a requested one is used.
    const Start start = TakeNext().value_or(Start{run.NewSeed(), false});
    seed_ = start.seed;
    daily_ = start.daily;
    draws_ = 0;
    logged_ = true;
    started_ = now;
    // The daily game plays from its own purse; one watched again from the purse its log names,
    // which `gold` then holds.
    log_ = InputLog{daily_ && !ReplayStore() ? conf::Config::DAILY_PURSE : gold, {}};
    frames_ = 0;
    step_ = 0;
}

bool GameRecorder::Resume(const platform::PreferenceStore& prefs, platform::Random& run, int gold,
                          std::int64_t now) {
    // A request was for a new game, not for the kept one nor for one after it.
    TakeNext();
    const auto seed = StoredNumber<std::uint32_t>(prefs, PrefKeys::GAME_SEED);
    const auto draws = StoredNumber<std::uint64_t>(prefs, PrefKeys::GAME_DRAWS);
    const auto started = StoredNumber<std::int64_t>(prefs, PrefKeys::GAME_STARTED);
    std::optional<InputLog> log = InputLog::Decode(prefs.GetString(PrefKeys::GAME_LOG, ""));
    // The four values stand or fall together. The daily mark is not among them: when missing it
    // reads as 0, an ordinary game.
    if (!seed || !draws || !started || !log) {
        if (prefs.HasKey(PrefKeys::GAME_LOG)) {
            platform::Log::Warning("Saved game: its log of moves is damaged; it leaves no record");
        }
        // Begin sets logged_ to true, so it has to be cleared afterwards. The request was taken
        // above, so Begin uses a fresh seed here.
        Begin(run, gold, now);
        logged_ = false;
        return false;
    }
    seed_ = *seed;
    daily_ = prefs.GetInt(PrefKeys::GAME_DAILY, 0) == 1;
    draws_ = *draws;
    logged_ = true;
    started_ = *started;
    log_ = std::move(*log);
    // The stored log ends in a Kept entry that already holds the frames up to the trip, so
    // counting starts again from 0.
    frames_ = 0;
    step_ = 0;
    return true;
}

void GameRecorder::Keep(platform::PreferenceStore& prefs, std::uint64_t draws) const {
    if (!logged_) {
        // Still without a log: its seed alone keeps its draws going.
        prefs.SetString(PrefKeys::GAME_SEED, std::to_string(seed_));
        prefs.SetString(PrefKeys::GAME_DRAWS, std::to_string(draws));
        return;
    }
    // The closing Kept entry goes into a copy, so the running log does not change however often
    // the game is kept.
    InputLog kept = log_;
    kept.moves.push_back({Move::Kind::Kept, frames_, step_});
    prefs.SetString(PrefKeys::GAME_SEED, std::to_string(seed_));
    prefs.SetString(PrefKeys::GAME_DRAWS, std::to_string(draws));
    prefs.SetString(PrefKeys::GAME_STARTED, std::to_string(started_));
    prefs.SetInt(PrefKeys::GAME_DAILY, daily_ ? 1 : 0);
    prefs.SetString(PrefKeys::GAME_LOG, kept.Encode());
}

void GameRecorder::Forget(platform::PreferenceStore& prefs) {
    for (const char* key : {PrefKeys::GAME_SEED, PrefKeys::GAME_DRAWS, PrefKeys::GAME_STARTED,
                            PrefKeys::GAME_DAILY, PrefKeys::GAME_LOG, PrefKeys::DAILY_PURSE}) {
        prefs.DeleteKey(key);
    }
}

std::optional<GameRecord> GameRecorder::Finish(int score, int goldEarned, std::int64_t now) const {
    if (!logged_) {
        return std::nullopt;
    }
    return GameRecord{0,     started_,         now,          score, goldEarned, daily_,
                      seed_, FOURFALL_VERSION, log_.Encode()};
}

void GameRecorder::Add(Move::Kind kind, int value) {
    // After 30 calls of Observe, a drop in column 4 is logged as {Drop, 30, 4}. Bought hands step_
    // over by value, so clearing it below does not touch the entry.
    log_.moves.push_back({kind, frames_, value});
    frames_ = 0;
    step_ = 0;
}

}  // namespace manager
