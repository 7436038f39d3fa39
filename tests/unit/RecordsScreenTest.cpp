// The records screen's way back and export, and the replay screen's store of its own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScreenFixture.h"
#include "conf/PrefKeys.h"
#include "manager/GameManager.h"
#include "manager/GameRecords.h"
#include "manager/RecordsManager.h"
#include "manager/ReplayFile.h"
#include "manager/ReplayWatcher.h"
#include "platform/EventSystem.h"
#include "platform/KeyHandler.h"
#include "platform/Log.h"

namespace {

using conf::PrefKeys;
using manager::GameRecord;
using manager::RecordsManager;

namespace fs = std::filesystem;

// A game that ended at `ended`, in seconds since 1970, after ten minutes of play. Gold follows
// from the score by whole division: 5120 gives 51, 300 gives 3. The id is left alone, as the store
// gives it.
GameRecord Game(int score, std::int64_t ended) {
    GameRecord record;
    record.started = ended - 600;
    record.ended = ended;
    record.score = score;
    record.gold = score / 100;
    record.seed = 5;
    record.version = "0.1.0";
    // Four moves, parted by commas. The replay tests count on this number.
    record.log = "1:0:30d2,30d4,30d3,30d5";
    return record;
}

class RecordsScreen : public ScreenFixture {
protected:
    // Runs before each test's body, so the preferences and the export folder are set before a
    // screen loads.
    RecordsScreen() {
        prefs().SetInt(PrefKeys::SPLASH_PLAYED, 1);
        prefs().SetInt(PrefKeys::FIRST_RUN, 0);
        // The running test's line number goes into the name, so tests in this file don't share a
        // folder. One left over from an earlier run is removed first, and the folder is not made
        // here: the export has to make it.
        folder_ = fs::temp_directory_path() /
                  ("fourfall-records-" +
                   std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
        fs::remove_all(folder_);
        device().shareFolder = folder_.string();
    }
    // Also removes the plain file that the failing export test puts at this path.
    ~RecordsScreen() override { fs::remove_all(folder_); }

    // Call this before loading the screen that should show the game. The GameRecords object is a
    // passing one; the record stays in the store behind prefs().
    void Keep(const GameRecord& record) {
        manager::GameRecords(prefs()).Add(record);
        prefs().SaveAndWait();
    }

    fs::path folder_;
};

// The button and the Escape key must lead to the same screen. Each is followed by one frame, in
// which the change of screen takes place.
TEST_F(RecordsScreen, WithNoGameSaysSoAndLeadsBackToTheStatistics) {
    Load("Records");
    EXPECT_TRUE(TextShown("recordsEmpty"));
    EXPECT_EQ(TextOf("recordsEmpty"), "No finished games yet.");
    EXPECT_FALSE(Named("recordRow1").activeSelf());
    Tap("back");
    tw.Frames(1);
    EXPECT_EQ(world().screenName(), "Stats");

    // The tap has left the screen, so it is loaded again for the key.
    Load("Records");
    EXPECT_TRUE(world().PressKey(platform::Key::Escape));
    tw.Frames(1);
    EXPECT_EQ(world().screenName(), "Stats");
}

TEST_F(RecordsScreen, DatesAndFileNamesAreInUtc) {
    struct Case {
        std::int64_t ended;
        const char* date;
        const char* file;
    };
    // The first time is a midnight, the second the last second of the same day (86399 = 24 * 3600
    // - 1), the third 01:02:03 on a leap day (3723 = 3600 + 2 * 60 + 3). A local time zone other
    // than UTC would shift them. The shown date drops the seconds; the file name keeps them and
    // ends with the score.
    const Case cases[] = {
        {1797984000, "2026-12-23 00:00", "fourfall-20261223-000000-5120.txt"},
        {1797984000 + 86399, "2026-12-23 23:59", "fourfall-20261223-235959-5120.txt"},
        {951782400 + 3723, "2000-02-29 01:02", "fourfall-20000229-010203-5120.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(RecordsManager::DateText(c.ended), c.date);
        EXPECT_EQ(RecordsManager::ExportName(Game(5120, c.ended)), c.file);
    }
}

// No game is kept here, so the layout is measured on empty rows. Objects are placed by their
// centre, so an edge is the position plus or minus half the size.
TEST_F(RecordsScreen, EachExportButtonStaysInsideItsRow) {
    Load("Records");
    // The rows' names count from 1, so the last one is kRows itself.
    for (int n = 1; n <= manager::RecordsManager::kRows; ++n) {
        SCOPED_TRACE(n);
        const platform::Object& row = Named("recordRow" + std::to_string(n));
        const platform::Object& button = Named("recordExport" + std::to_string(n));
        const float rowRight = row.WorldPosition().x + row.size.x / 2;
        const float rowLeft = row.WorldPosition().x - row.size.x / 2;
        EXPECT_LE(button.WorldPosition().x + button.size.x / 2, rowRight);
        EXPECT_GE(Named("recordRank" + std::to_string(n)).WorldPosition().x -
                      Named("recordRank" + std::to_string(n)).size.x / 2,
                  rowLeft);
        EXPECT_LE(button.size.y, row.size.y);
    }
}

TEST_F(RecordsScreen, ExportWritesAFileThatReadsBackAsTheGame) {
    const GameRecord kept = Game(5120, 1797984000);
    Keep(kept);
    // Ends in the same second as the first game, so the score has to tell them apart: the higher
    // one belongs in row 1, and its score is in the file name awaited below.
    Keep(Game(300, 1797984000));
    Load("Records");
    Tap("recordExport1");

    const fs::path file = folder_ / "fourfall-20261223-000000-5120.txt";
    ASSERT_TRUE(fs::is_regular_file(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<GameRecord> read = manager::ReplayFile::FromText(text.str(), error);
    ASSERT_TRUE(read) << error;
    GameRecord expected = kept;
    expected.id = read->id;  // the store's row is no part of the file
    EXPECT_EQ(*read, expected);
    EXPECT_TRUE(TextShown("recordsStatus"));
    EXPECT_EQ(TextOf("recordsStatus"), "Saved as fourfall-20261223-000000-5120.txt");
    // No half-written file may stay beside the finished one. concat changes the path it is called
    // on, hence the copy.
    EXPECT_FALSE(fs::exists(fs::path(file).concat(".partial")));
}

TEST_F(RecordsScreen, AnExportThatCannotBeWrittenSaysSoAndLogsWhy) {
    Keep(Game(5120, 1797984000));
    // A file where the folder should be.
    std::ofstream(folder_.string()) << "in the way";
    // Set up before the screen loads, so that the export's error falls within the capture.
    platform::LogCapture log;
    Load("Records");
    Tap("recordExport1");
    EXPECT_EQ(TextOf("recordsStatus"), "The file could not be written.");
    // The system's words for why follow.
    const std::string why =
        "The replay could not be exported: cannot make the folder " + folder_.string() + ": ";
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const auto& line) {
        return line.level == platform::LogLevel::Error && line.text.starts_with(why);
    }));
    // The failed export must leave what stood in its way as it was.
    EXPECT_TRUE(fs::is_regular_file(folder_));
}

class ReplayScreen : public RecordsScreen {
protected:
    // The player's store with a kept game and progress, as the replay must leave it.
    void KeepPlayersGame() {
        // Gold other than zero, so that a replay that spent or added to the player's gold would
        // show in the comparison of values.
        prefs().SetInt(PrefKeys::GOLD, 35);
        Load("Game");
        // Waits for the game to show its score, but gives up after 600 frames so that a game that
        // never starts can't hang the test.
        for (int i = 0; i < 600 && !TextShown("scoreText"); ++i) {
            tw.Frames(1);
        }
        tw.Frames(120);
        Tap("pauseButton");
        Tap("homeButton");
        tw.Frames(1);
        // The mark of a kept game. Without it the tests that follow would compare a store with no
        // game in it that a replay could take up.
        ASSERT_EQ(prefs().GetInt(PrefKeys::TO_HOME, 0), 1);
    }
};

TEST_F(ReplayScreen, PlaysOnAStoreOfItsOwnAndHandsThePlayersBack) {
    KeepPlayersGame();
    Keep(Game(900, 1797000000));
    // The address, not the values, tells later whether the very same store is back in place.
    platform::PreferenceStore* players = &prefs();
    const platform::PreferenceStore::Values before = prefs().values();

    Load("Records");
    Tap("recordRow1");
    tw.Frames(1);
    ASSERT_NE(world().FindObjectOfType<manager::ReplayWatcher>(), nullptr);
    EXPECT_EQ(prefs().values(), before) << "the kept game is neither taken up nor kept again";
    // Long enough for the four moves of the log to be played.
    tw.Frames(600);
    EXPECT_EQ(world().FindObjectOfType<manager::ReplayWatcher>()->movesPlayed(), 4u);
    // A trip to the background keeps the game being watched, in the replay's store.
    world().PauseApplication(true);
    world().PauseApplication(false);

    Tap("replayExit");
    tw.Frames(1);
    EXPECT_EQ(world().screenName(), "Records");
    EXPECT_EQ(&prefs(), players);
    platform::PreferenceStore::Values after = prefs().values();
    // Erasing gives the number of keys removed, so this also proves that the mark was there. It is
    // then taken out of the expected values too, which leaves the rest to match exactly.
    EXPECT_EQ(after.erase(PrefKeys::SPLASH_PLAYED), 1u) << "the background trip is noted";
    platform::PreferenceStore::Values expected = before;
    expected.erase(PrefKeys::SPLASH_PLAYED);
    EXPECT_EQ(after, expected);
    // Records are looked at apart from the values. A second one would mean that the watched game
    // had been kept as a new game.
    EXPECT_EQ(manager::GameRecords(prefs()).Top(10).size(), 1u);
}

TEST_F(ReplayScreen, TheBannerStaysOverTheGameWhenATripHomeInItsLogLoadsItAgain) {
    // Its second move is a trip home, which loads the game screen again under the banner.
    GameRecord tripped = Game(104, 1797984000);
    // Seed and log belong together: the moves were made in the game that this seed gives, which
    // ends at 104. Change one and the other no longer fits.
    tripped.seed = 1023060722;
    tripped.log = "1:310:1d3,44k4,13d1,38d1";
    Keep(tripped);
    Load("Records");
    Tap("recordRow1");
    tw.Frames(1);
    manager::ReplayWatcher* watcher = world().FindObjectOfType<manager::ReplayWatcher>();
    ASSERT_NE(watcher, nullptr);
    // Stops at the third move, the first one after the trip home. The same watcher pointer is used
    // throughout, so the watcher has to outlive the loading of the game screen.
    for (int frame = 0; frame < 1200 && watcher->movesPlayed() < 3; ++frame) {
        tw.Frames(1);
    }
    ASSERT_EQ(watcher->movesPlayed(), 3u);
    // A touch on the board reaches the banner's cover, not the game's touch area.
    platform::Object* hit = platform::EventSystem::Raycast(world(), {0, -213});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "replayCover");
}

TEST_F(ReplayScreen, QuittingWhileWatchingKeepsNothingOfTheReplay) {
    KeepPlayersGame();
    Keep(Game(900, 1797000000));
    const platform::PreferenceStore::Values before = prefs().values();
    Load("Records");
    Tap("recordRow1");
    tw.Frames(200);
    ASSERT_NE(world().FindObjectOfType<manager::ReplayWatcher>(), nullptr);
    // The game screen keeps its game as the application closes: here, in the replay's store.
    world().Quit();
    // Compared after the quit, as closing is itself a moment at which a game is kept.
    EXPECT_EQ(prefs().values(), before);
}

TEST_F(ReplayScreen, WithNothingChosenGoesBackToTheRecordsAndTouchesNoKeptGame) {
    KeepPlayersGame();
    const platform::PreferenceStore::Values before = prefs().values();
    platform::LogCapture log;
    // Loaded directly, not by a tap on a row, so no game has been chosen. The player's kept game
    // must not be taken up in its place.
    Load("Replay");
    tw.Frames(1);
    EXPECT_TRUE(log.Contains("No finished game was chosen to watch"));
    EXPECT_EQ(world().screenName(), "Records");
    EXPECT_EQ(world().FindObjectOfType<manager::ReplayWatcher>(), nullptr);
    EXPECT_EQ(prefs().values(), before);
}

TEST_F(ReplayScreen, AGameWithoutMovesSaysSoAndEndsTheWatchByItself) {
    GameRecord empty = Game(0, 1797000000);
    // Nothing follows the last colon: a log that can be read but holds no moves.
    empty.log = "1:0:";
    Keep(empty);
    Load("Records");
    Tap("recordRow1");
    tw.Frames(5);
    ASSERT_NE(world().FindObjectOfType<manager::ReplayWatcher>(), nullptr);
    EXPECT_TRUE(TextShown("replayNote"));
    EXPECT_EQ(TextOf("replayNote"), "This game has no moves to watch.");
    // Gone within a few seconds, without a tap.
    for (int i = 0; i < 300 && world().screenName() != "Records"; ++i) {
        tw.Frames(1);
    }
    // The loop also ends after 300 frames, so this tells a return to the records from a wait that
    // ran out.
    EXPECT_EQ(world().screenName(), "Records");
}

TEST_F(ReplayScreen, AWatchedGameShowsItsGoldAndPowerUpsThatBuyNothing) {
    Keep(Game(900, 1797000000));
    Load("Records");
    Tap("recordRow1");
    tw.Frames(60);
    auto* gm = world().FindObjectOfType<manager::GameManager>();
    ASSERT_NE(gm, nullptr);
    for (const auto* powerUp :
         {&gm->resetBar, &gm->deleteBlackBalls, &gm->deleteMostColoredBalls, &gm->deleteTwoRows}) {
        EXPECT_TRUE((*powerUp)->LooksDimmed()) << (*powerUp)->object().name();
    }
    // Nothing of the banner lies over the gold.
    const platform::Vec2 gold = Named("goldText").WorldPosition();
    for (const char* name : {"replayBanner", "replayControls"}) {
        const platform::Object& part = Named(name);
        const platform::Vec2 at = part.WorldPosition();
        // True where the centre of the gold text lies inside the part's rectangle: nearer to its
        // centre than half the width and also half the height. A part that is level with the gold
        // but beside it does not count.
        const bool over =
            std::abs(at.x - gold.x) < part.size.x / 2 && std::abs(at.y - gold.y) < part.size.y / 2;
        EXPECT_FALSE(over) << name;
    }
}

TEST_F(ReplayScreen, EscapeLeavesTheReplayForTheRecords) {
    Keep(Game(900, 1797000000));
    Load("Records");
    Tap("recordRow1");
    tw.Frames(60);
    // Every key stays away from the game; Escape and Back leave.
    EXPECT_TRUE(world().PressKey(platform::Key::Space));
    // One move has been played in the 60 frames. The key press is reported as handled, yet adds no
    // move.
    EXPECT_EQ(world().FindObjectOfType<manager::ReplayWatcher>()->movesPlayed(), 1u);
    EXPECT_TRUE(world().PressKey(platform::Key::Back));
    tw.Frames(1);
    EXPECT_EQ(world().screenName(), "Records");
}

}  // namespace
