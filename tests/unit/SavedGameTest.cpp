#include "GameFixture.h"
#include "platform/Log.h"

using manager::GameManager;

class SavedGameTest : public GameFixture {
protected:
    // A stored game with an empty board and a waiting double horizontal.
    void StoreRecord(int ballRecords) {
        prefs().SetInt("toHome", 1);
        prefs().SetInt("state", 5);
        prefs().SetInt("balls.arr.Length", ballRecords);
        prefs().SetInt("currentShapeBalls.Length", 2);
        prefs().SetFloat("currentShapeBalls_0_posX", -46);
        prefs().SetFloat("currentShapeBalls_0_posY", 337);
        prefs().SetInt("currentShapeBalls_0_color", 0);
        prefs().SetFloat("currentShapeBalls_1_posX", 44);
        prefs().SetFloat("currentShapeBalls_1_posY", 337);
        prefs().SetInt("currentShapeBalls_1_color", 1);
        prefs().SetInt("shape", 0);
    }
    void StoreBall(int i, int row, int column, int color) {
        const std::string key = "balls.arr_" + std::to_string(i);
        prefs().SetInt(key + "_gridX", row);
        prefs().SetInt(key + "_gridY", column);
        prefs().SetInt(key + "_color", color);
        prefs().SetString(key + "_flag", "False");
    }
    int BallsOnBoard() {
        int count = 0;
        for (const auto& row : Rows()) {
            count += static_cast<int>(
                std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
        }
        return count;
    }
};

TEST_F(SavedGameTest, DamagedBallRecordsAreSkippedWithOneWarningEach) {
    StoreRecord(10);
    StoreBall(0, 9, 0, 0);   // good
    StoreBall(1, 10, 0, 0);  // below the board
    StoreBall(2, 9, -1, 1);  // left of the board
    StoreBall(3, 9, 8, 1);   // right of the board
    StoreBall(4, 9, 2, 6);   // no such colour
    StoreBall(5, 9, 0, 2);   // a second ball in a taken cell
    StoreBall(6, 9, 3, 3);   // good
    StoreBall(7, 9, 4, 3);
    prefs().SetString("balls.arr_7_gridX", "nine");  // not a number
    StoreBall(8, 8, 3, 5);                           // good, black
    StoreBall(9, 9, 5, 4);
    prefs().DeleteKey("balls.arr_9_gridX");  // no row: not the top row
    platform::LogCapture log;
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Rows()[9], "R..B....");
    EXPECT_EQ(Rows()[8], "...K....");
    int warnings = 0;
    for (const auto& line : log.lines()) {
        warnings += line.level == platform::LogLevel::Warning;
    }
    EXPECT_EQ(warnings, 7);
    EXPECT_EQ(Rows()[0], "........");
    EXPECT_EQ(gm->balls.shape, 0) << "the waiting shape is restored too";
}

TEST_F(SavedGameTest, ARestoredShapeShowsOnlyTheLanesOfItsKind) {
    // A vertical pair kept over column 5, after a double horizontal had used both lanes.
    StoreRecord(0);
    prefs().SetInt("shape", 1);
    prefs().SetFloat("currentShapeBalls_0_posX", 134);
    prefs().SetFloat("currentShapeBalls_0_posY", 427);
    prefs().SetFloat("currentShapeBalls_1_posX", 134);
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(gm->balls.shape, 1);
    EXPECT_TRUE(gm->laneIndicators[0]->GetComponent<platform::Image>()->enabled);
    EXPECT_EQ(gm->laneIndicators[0]->localPosition.x, 134);
    EXPECT_FALSE(gm->laneIndicators[1]->GetComponent<platform::Image>()->enabled);
}

TEST_F(SavedGameTest, ImpossibleLengthsNeverReadOutsideTheBoard) {
    struct Case {
        int balls;
        int shapeBalls;
        bool shapeRestored;
    };
    for (const Case c : {Case{-5, 2, true}, Case{1000000, 2, true}, Case{0, 0, false},
                         Case{0, 4, false}, Case{0, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.balls << " " << c.shapeBalls);
        StoreRecord(c.balls);
        prefs().SetInt("currentShapeBalls.Length", c.shapeBalls);
        StoreBall(0, 9, 0, 0);
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        // A damaged shape record gives a new random shape instead.
        const bool restored = gm->balls.shape == 0 && gm->balls.currentShapeBalls->size() == 2 &&
                              (*gm->balls.currentShapeBalls)[0]->color == 0 &&
                              (*gm->balls.currentShapeBalls)[1]->color == 1;
        if (c.shapeRestored) {
            EXPECT_TRUE(restored);
        }
        EXPECT_TRUE(gm->balls.currentShapeBalls.has_value());
    }
}

TEST_F(SavedGameTest, ADamagedShapeRecordGivesANewShape) {
    struct Case {
        const char* name;
        std::function<void(platform::PreferenceStore&)> damage;
    };
    const Case cases[] = {
        {"kind does not match the count", [](auto& p) { p.SetInt("shape", 3); }},
        {"kind outside 0 to 4", [](auto& p) { p.SetInt("shape", 9); }},
        {"x between columns", [](auto& p) { p.SetFloat("currentShapeBalls_0_posX", -40); }},
        {"y on the board", [](auto& p) { p.SetFloat("currentShapeBalls_0_posY", 100); }},
        {"balls a column apart", [](auto& p) { p.SetFloat("currentShapeBalls_1_posX", 134); }},
        {"balls in two rows", [](auto& p) { p.SetFloat("currentShapeBalls_1_posY", 427); }},
        {"black shape ball", [](auto& p) { p.SetInt("currentShapeBalls_1_color", 5); }},
        {"text for a colour", [](auto& p) { p.SetString("currentShapeBalls_1_color", "red"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecord(0);
        c.damage(prefs());
        ASSERT_TRUE(LoadGameWithANewShape());
        EXPECT_EQ(prefs().GetInt("toHome"), 0);
        // The fresh shape stands over the spawn columns.
        for (auto& ball : *gm->balls.currentShapeBalls) {
            const float x = ball->object().localPosition.x;
            EXPECT_TRUE(x == -46 || x == 44) << x;
        }
        prefs().SetInt("shape", 0);
        prefs().SetInt("currentShapeBalls_1_color", 1);
        prefs().SetFloat("currentShapeBalls_0_posX", -46);
        prefs().SetFloat("currentShapeBalls_0_posY", 337);
    }
}

TEST_F(SavedGameTest, RecordsWithoutTheShapeMarkTellShapeBallsByTheirCell) {
    // An older record: no "_shape" keys, shape balls written at row 0, column 0.
    StoreRecord(3);
    StoreBall(0, 9, 5, 2);
    StoreBall(1, 0, 0, 0);
    StoreBall(2, 0, 0, 1);
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(BallsOnBoard(), 1);
    EXPECT_EQ(Rows()[9], ".....P..");
}

TEST_F(SavedGameTest, SavingWhileBallsFallKeepsEveryBallAtItsCell) {
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    Board({"RRR....."});
    const int released = static_cast<int>(gm->balls.currentShapeBalls->size());
    TapPanel();
    ASSERT_EQ(gm->State(), GameManager::MOVING);
    gm->SaveGame();
    EXPECT_EQ(prefs().GetInt("currentShapeBalls.Length"), 0);
    const int written = prefs().GetInt("balls.arr.Length");
    EXPECT_EQ(written, 3 + released);

    // The next game screen rebuilds the board with the released balls in their cells, at rest,
    // and makes a new shape.
    tw.world.LoadScreen("Game");
    tw.Frames(1);
    gm = world().FindObjectOfType<GameManager>();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(BallsOnBoard(), 3 + released);
    for (auto* ball : world().FindObjectsOfType<manager::BallScript>()) {
        EXPECT_FALSE(ball->moving);
    }
}

// A game kept in the middle of a turn comes back as the board that the turn settles into, and
// every group scores exactly once, before or after the trip home.
struct MidTurnCase {
    const char* name;
    // Frames run after the matching pass starts, before the game is kept; -1 keeps it while a
    // ball still falls onto the group.
    int framesIntoTurn;
    int scoreAtSave;
    int scoreKept;
};

void PrintTo(const MidTurnCase& c, std::ostream* os) {
    *os << c.name;
}

class MidTurnSaveTest : public SavedGameTest, public ::testing::WithParamInterface<MidTurnCase> {};

TEST_P(MidTurnSaveTest, TheGroupScoresOnceAndNoneIsLeftStanding) {
    const MidTurnCase& c = GetParam();
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    if (c.framesIntoTurn >= 0) {
        Board({"Y.......", "RRRR...."}, {.state = GameManager::TRAVERSING});
        tw.Frames(c.framesIntoTurn);
        ASSERT_EQ(gm->State(), GameManager::EXPLODING);
    } else {
        // A red above a gap falls onto three reds.
        Board({"R.......", ".RRR...."}, {.state = GameManager::DROPPING});
        tw.Frames(2);
        ASSERT_EQ(gm->State(), GameManager::MOVING);
    }
    ASSERT_EQ(gm->score, c.scoreAtSave);
    gm->SaveGame();
    EXPECT_EQ(prefs().GetInt("currentScore"), c.scoreKept);

    tw.world.LoadScreen("Game");
    tw.Frames(1);
    gm = world().FindObjectOfType<GameManager>();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(gm->score, 104) << "the group scores once";
    EXPECT_EQ(Rows()[9], c.framesIntoTurn >= 0 ? "Y......." : "........");
    EXPECT_EQ(Rows()[8], "........");
}

INSTANTIATE_TEST_SUITE_P(Kept, MidTurnSaveTest,
                         ::testing::Values(MidTurnCase{"BeforeTheExplosionStarts", 1, 0, 104},
                                           MidTurnCase{"WhileTheGroupExplodes", 3, 104, 104},
                                           MidTurnCase{"WhileABallFallsOntoTheGroup", -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, DiscardDeletesTheRecordAndClearsTheMark) {
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    Board({"RY......"});
    gm->SaveGame();
    EXPECT_EQ(prefs().GetInt("toHome"), 1);
    gm->DiscardSavedGame();
    EXPECT_EQ(prefs().GetInt("toHome", -1), 0);
    EXPECT_FALSE(prefs().HasKey("currentScore"));
    EXPECT_FALSE(prefs().HasKey("balls.arr.Length"));
    EXPECT_FALSE(prefs().HasKey("balls.arr_0_gridX"));
    EXPECT_FALSE(prefs().HasKey("currentShapeBalls.Length"));
    EXPECT_FALSE(prefs().HasKey("currentShapeBalls_0_posX"));
    // Kept, as nothing reads them while the mark is clear.
    EXPECT_TRUE(prefs().HasKey("barCount"));
    EXPECT_TRUE(prefs().HasKey("balls.arr_0_flag"));
}

TEST_F(SavedGameTest, HomeAfterGameOverStoresNothingOfTheGame) {
    LoadGame();
    ASSERT_TRUE(RunUntilIdle());
    LeaveNoRoomForTheNextShape(0);
    ASSERT_TRUE(RunUntilState(GameManager::GAMEOVERING, 5));
    gm->Clicked("home");
    EXPECT_EQ(prefs().GetInt("splashPlayed"), 1);
    EXPECT_FALSE(prefs().HasKey("balls.arr.Length"));
    EXPECT_EQ(prefs().GetInt("toHome"), 0);
}

// A game kept during a power-up's explosion comes back finishing the explosion's turn before it
// takes its waiting shape from the store; kept again in between, it keeps that shape.
TEST_F(SavedGameTest, AGameKeptAgainBeforeItsShapeIsBackKeepsTheShape) {
    StoreRecord(0);
    prefs().SetInt("state", game::CodeOf(GameManager::TRAVERSING));
    LoadGame();
    ASSERT_FALSE(gm->balls.currentShapeBalls) << "the turn is finished first";
    world().PauseApplication(true);
    world().PauseApplication(false);
    EXPECT_EQ(prefs().GetInt("currentShapeBalls.Length"), 2);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(gm->balls.shape, 0);
    EXPECT_EQ((*gm->balls.currentShapeBalls)[1]->color, 1) << "the kept shape, not a new one";
}
