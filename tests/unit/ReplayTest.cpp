// Every finished game keeps a record from which it plays again to the same end.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/Autoplay.h"
#include "app/ChaosPlayer.h"
#include "app/RunReplay.h"
#include "conf/Config.h"
#include "game/VerifyReplay.h"
#include "manager/GameManager.h"
#include "manager/GameRecords.h"
#include "manager/InputLog.h"
#include "manager/Manager.h"
#include "manager/ReplayFile.h"
#include "manager/ReplayPlayer.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

using manager::GameManager;

// How a game stood when it ended, read from the live game and not from its record, so that a
// replay can be checked against something the record did not supply.
struct End {
    int score;
    std::string board;
};

// The two lists run side by side: ends[i] is the end of the game that records[i] describes.
struct Played {
    std::vector<End> ends;
    std::vector<platform::RecordRow> records;
};

// Plays `games` games with the autoplay bot or the chaos player, in a world of its own, the
// player owning `gold`.
Played Play(int games, std::uint32_t seed, bool chaos, int gold = 0) {
    util::Singleton<manager::Manager>::ResetForNewRun();
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    // The backend takes over the store below, so this reference is good for as long as the backend
    // lives.
    platform::MemoryPreferenceStore& prefs = *store;
    prefs.SetInt("Gold", gold);
    platform::HeadlessBackend backend(std::move(store));
    backend.world().random().Seed(seed);
    screens::RegisterScreens(backend.world());
    // A game's end is saved at once: its score and board are final by then.
    std::vector<End> ends;
    // Runs at each save, also in the middle of a game. A save counts as a game's end when the
    // store holds more records than ends noted so far, so a game is noted once.
    prefs.onSaved = [&](const platform::PreferenceStore::Values&) {
        GameManager* gm = backend.world().FindObjectOfType<GameManager>();
        if (gm && prefs.records().size() > ends.size()) {
            ends.push_back({gm->score, game::JoinedRows(gm->Model().Rows())});
        }
    };
    std::ostringstream out;
    std::ostringstream err;
    const int status = chaos ? app::ChaosPlayer(backend, seed, false).Run(games, out, err)
                             : app::Autoplay(backend, seed, false).Run(games, out, err);
    EXPECT_EQ(status, 0) << err.str();
    // Copies the records out, as the store goes away with the backend.
    Played run{ends, prefs.records()};
    // The callback refers to `ends`, which is destroyed before the backend. A save made while the
    // backend closes would otherwise write to a list that is gone.
    prefs.onSaved = nullptr;
    return run;
}

// Passes the row through a store of its own, so the record is read the way the game reads it. The
// store is new, so the row's id is 1.
manager::GameRecord Record(const platform::RecordRow& row) {
    platform::MemoryPreferenceStore store;
    store.AddRecord(row);
    store.Save();
    return *manager::GameRecords(store).Find(1);
}

// Plays on an empty store and a reset Manager, so that nothing but the record can bring about the
// same end.
app::ReplayOutcome Replay(const manager::GameRecord& record) {
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::HeadlessBackend backend(std::make_unique<platform::MemoryPreferenceStore>());
    screens::RegisterScreens(backend.world());
    app::ReplayOutcome outcome = app::Replay(backend, record);
    return outcome;
}

void ExpectEveryGameReplays(int games, std::uint32_t seed, bool chaos) {
    const Played run = Play(games, seed, chaos);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(run.records.size(), run.ends.size());
    for (std::size_t i = 0; i < run.records.size(); ++i) {
        SCOPED_TRACE((chaos ? "chaos game " : "autoplay game ") + std::to_string(i + 1));
        const manager::GameRecord record = Record(run.records[i]);
        const app::ReplayOutcome outcome = Replay(record);
        ASSERT_TRUE(outcome.played) << outcome.failure << "\n"
                                    << manager::ReplayFile::ToText(record);
        // The replay is held against the live game and against the record, so a record that was
        // written wrongly fails as well as a replay that strays.
        EXPECT_EQ(outcome.score, run.ends[i].score);
        EXPECT_EQ(outcome.score, record.score);
        EXPECT_EQ(outcome.gold, record.gold);
        EXPECT_EQ(outcome.board, run.ends[i].board);
        // Worked out anew from the record's score and gold and the live game's board, so it
        // matches only if all three were met again.
        EXPECT_EQ(outcome.checksum,
                  manager::OutcomeChecksum(record.score, record.gold, run.ends[i].board));
    }
}

TEST(Replay, AutoplayGamesPlayBackToTheSameEnd) {
    ExpectEveryGameReplays(100, 7, false);
}

TEST(Replay, ChaosGamesPlayBackToTheSameEnd) {
    ExpectEveryGameReplays(100, 11, true);
}

// Daily games recorded before the daily game had a purse of its own started with the player's
// gold, and play back with it.
TEST(Replay, AnOlderDailyGamePlaysBackWithThePurseItsLogNames) {
    // An ordinary game with 5000 gold, enough for the bot to buy more than a daily purse allows.
    // It is turned into a daily game further down.
    const Played run = Play(1, 7, false, 5000);
    ASSERT_EQ(run.records.size(), 1u);
    manager::GameRecord record = Record(run.records[0]);
    int spent = 0;
    const std::optional<manager::InputLog> log = manager::InputLog::Decode(record.log);
    ASSERT_TRUE(log);
    for (const manager::Move& move : log->moves) {
        // Adds up the prices of the power-ups in the log; other kinds of move cost nothing.
        spent += move.kind == manager::Move::Kind::TwoRows ? conf::Config::DELETE_TWO_ROWS_COST
                 : move.kind == manager::Move::Kind::BlackBalls
                     ? conf::Config::DELETE_BLACK_BALLS_COST
                 : move.kind == manager::Move::Kind::MostColour
                     ? conf::Config::DELETE_MOST_COLORED_BALLS_COST
                 : move.kind == manager::Move::Kind::ResetBar ? conf::Config::RESET_BAR_COST
                                                              : 0;
    }
    // Without this the test would prove nothing: a game that the daily purse could pay for might
    // play back the same with either purse.
    ASSERT_GT(spent, conf::Config::DAILY_PURSE) << "a game that the daily purse could not pay for";
    // Set after the game was played and its log written, so the log still names the purse that the
    // game really had.
    record.daily = true;
    const app::ReplayOutcome outcome = Replay(record);
    ASSERT_TRUE(outcome.played) << outcome.failure;
    EXPECT_EQ(outcome.score, run.ends[0].score);
    EXPECT_EQ(outcome.board, run.ends[0].board);
}

// A game watched again on the player's own device: the player's gold, statistics, kept game
// and records stay as they were.
TEST(Replay, NothingOfAReplayReachesThePlayersStore) {
    // Played first, in a world and store of its own; what is carried over is its record and its
    // end.
    const Played run = Play(1, 3, false);
    ASSERT_EQ(run.records.size(), 1u);
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    platform::MemoryPreferenceStore& prefs = *store;
    prefs.SetInt("Gold", 5);
    prefs.SetInt("HighScore", 10);
    prefs.SetInt("gamesPlayed", 3);
    prefs.SetInt("toHome", 1);  // a kept game of the player's
    prefs.SetInt("currentScore", 77);
    prefs.SetInt("soundMute", 1);
    const platform::PreferenceStore::Values before = prefs.values();

    platform::HeadlessBackend backend(std::move(store));
    screens::RegisterScreens(backend.world());
    util::Singleton<manager::Manager>::ResetForNewRun();
    // Calls app::Replay itself, as the helper above would bring an empty store and leave nothing
    // of the player's to check.
    const app::ReplayOutcome outcome = app::Replay(backend, Record(run.records[0]));
    ASSERT_TRUE(outcome.played) << outcome.failure;
    EXPECT_EQ(outcome.score, run.ends[0].score);
    EXPECT_EQ(outcome.board, run.ends[0].board);
    EXPECT_EQ(prefs.values(), before);
    // The values don't cover the records, so these are checked apart: the replayed game reaches
    // its end, yet must not be added as a finished game.
    EXPECT_TRUE(prefs.records().empty());
}

}  // namespace
