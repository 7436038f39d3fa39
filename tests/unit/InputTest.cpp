/*
 * Calls the handlers of EventScript by hand and reads the result from the game: the waiting shape,
 * the lane indicators and the grid. The pointer's place still comes through the event queue, so
 * PointAt has to run before the handler that reads it. A drag is judged against the point where
 * OnDragBegin found the pointer, and the shape is dropped by whichever call ends the gesture.
 * Shape kinds are given by number, and a ball's x follows its column in steps of 90, with column 3
 * at -46.
 */
#include <functional>

#include "GameFixture.h"
#include "manager/EventScript.h"

using manager::EventScript;
using manager::GameManager;

// The touch handler driven directly, with the pointer placed by moves of a pointer that is not
// pressed.
class InputTest : public GameFixture {
protected:
    // Tests that loop over cases call this again for a fresh game, so the handler is looked up
    // anew after each load.
    void SetUp() override {
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
        es = world().FindObjectOfType<EventScript>();
    }
    void MakeShapeOfKind(int kind) {
        WaitingShape(*game::ShapeKindOf(kind));
        tw.Frames(1);
    }
    // The frame delivers the queued move. The handler sees the place as a fraction of the width of
    // 720: 0.3 is sent as x 216 and read back as 0.3.
    void PointAt(float fraction) {
        world().events().Queue({platform::PointerEvent::Type::Move, 0, {fraction * 720, 815}});
        tw.Frames(1);
    }
    std::string LaneTint(int lane) {
        return gm->laneIndicators[lane]->GetComponent<platform::Image>()->color.ToString();
    }
    std::vector<float> ShapeX() {
        std::vector<float> xs;
        for (auto& ball : *gm->balls.currentShapeBalls) {
            xs.push_back(ball->object().localPosition.x);
        }
        return xs;
    }
    EventScript* es = nullptr;
};

// Row 0 is the top of the board, and 'K' fills one cell below the waiting shape. With row 1 of
// column 3 taken, just row 0 is free there: too little for a vertical pair, enough for a single
// ball.
TEST_F(InputTest, ForbiddenPlacesFollowTheColumnsUnderEachBall) {
    const std::string forbidden = GameManager::ForbiddenTint().ToString();
    struct Case {
        const char* name;
        int kind;
        int row, column;
        bool forbiddenHere;
    };
    const Case cases[] = {
        {"a vertical pair needs two free top cells", 1, 1, 3, true},
        {"a single ball needs one", 2, 1, 3, false},
        {"a triple's lone ball needs only the top cell", 3, 1, 4, false},
        {"a full top cell under the lone ball forbids", 3, 0, 4, true},
        {"a triple's pair needs two", 4, 1, 4, true},
        {"a double horizontal needs both top cells", 0, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<std::string> rows(10, "........");
        rows[c.row][c.column] = 'K';
        Board(rows);
        MakeShapeOfKind(c.kind);
        // Lane 1 is painted blue and its place noted. Kinds 1 and 2 stand in one column, so they
        // use lane 0 alone and must leave this one as it is.
        gm->laneIndicators[1]->GetComponent<platform::Image>()->color = {0, 0, 1, 1};
        const float lane1 = gm->laneIndicators[1]->localPosition.x;
        // The drag begins and is judged at the same point, so the shape is still over its starting
        // columns.
        PointAt(0.5f);
        es->OnDragBegin();
        es->OnDrag();
        EXPECT_EQ(es->forbiddenMove, c.forbiddenHere);
        EXPECT_EQ(LaneTint(0) == forbidden, c.forbiddenHere);
        if (c.kind == 1 || c.kind == 2) {
            EXPECT_EQ(LaneTint(1), platform::Color({0, 0, 1, 1}).ToString());
            EXPECT_EQ(gm->laneIndicators[1]->localPosition.x, lane1);
        }
        // One column to the left is free again: the tint goes back to neutral at once.
        PointAt(0.49f);
        es->OnDrag();
        EXPECT_FALSE(es->forbiddenMove);
        EXPECT_EQ(LaneTint(0), GameManager::NeutralTint().ToString());
    }
}

TEST_F(InputTest, DragBeginReadsOnlyTheShapesBalls) {
    MakeShapeOfKind(0);
    // 999 is a marker: a shape of kind 0 has two balls, so the third position must keep it.
    es->initBallPos3 = 999;
    PointAt(0.3f);
    es->OnDragBegin();
    EXPECT_TRUE(es->isDrag);
    EXPECT_FLOAT_EQ(es->firstMousePosX, 0.3f);
    EXPECT_EQ(es->initBallPos1, -46);
    EXPECT_EQ(es->initBallPos2, 44);
    EXPECT_EQ(es->initBallPos3, 999);
}

TEST_F(InputTest, ADragReleasesOnceWhicheverEndComesFirst) {
    for (bool upFirst : {true, false}) {
        SCOPED_TRACE(upFirst);
        SetUp();
        MakeShapeOfKind(2);
        es->OnPointerDown();
        PointAt(0.5f);
        es->OnDragBegin();
        es->OnDrag();
        if (upFirst) {
            es->OnPointerUp();
            EXPECT_TRUE(gm->balls.currentShapeBalls.has_value()) << "pointer up after a drag waits";
            es->OnDragEnd();
        } else {
            es->OnDragEnd();
            es->OnPointerUp();
        }
        EXPECT_FALSE(gm->balls.currentShapeBalls.has_value());
        // One ball on the board shows that the second call did not drop the shape again.
        EXPECT_EQ(gm->ballCount, 1);
        EXPECT_EQ(gm->State(), GameManager::MOVING);
    }
}

// Both values of the flag are tried, so neither setting nor clearing it on pointer down would
// pass. The drag mark, in contrast, is cleared.
TEST_F(InputTest, PointerDownOnANeutralLaneKeepsTheJudgement) {
    MakeShapeOfKind(0);
    es->forbiddenMove = true;
    es->isDrag = true;
    es->OnPointerDown();
    EXPECT_TRUE(es->forbiddenMove);
    EXPECT_FALSE(es->isDrag);
    es->forbiddenMove = false;
    es->OnPointerDown();
    EXPECT_FALSE(es->forbiddenMove);
}

TEST_F(InputTest, ReleaseDropsEachBallToTheLowestFreeCellOfItsColumn) {
    MakeShapeOfKind(1);
    es->OnPointerDown();
    es->OnPointerUp();
    ASSERT_TRUE(RunUntilIdle());
    // The lower ball of the pair takes the bottom cell.
    EXPECT_EQ(gm->GetBall(9, 3)->object().localPosition.x, -46);
    EXPECT_TRUE(gm->gridArea[8][3].isFull);
    const auto rows = Rows();

    MakeShapeOfKind(2);
    Board({"...Y....", "...Y....", rows[8], rows[9]});  // column 3 now holds 4 balls
    es->forbiddenMove = false;
    es->OnPointerDown();
    es->OnPointerUp();
    // Four balls fill rows 6 to 9 of column 3, so the new one takes row 5. No frame has run since
    // the release: the cell counts as full before the ball has fallen.
    EXPECT_TRUE(gm->gridArea[5][3].isFull);
    EXPECT_EQ(Rows()[9], rows[9]) << "balls on the board never move in a release";
}

TEST_F(InputTest, ReleaseWaitsWhilePaused) {
    MakeShapeOfKind(0);
    gm->Clicked("pause");
    es->OnPointerDown();
    es->OnPointerUp();
    EXPECT_TRUE(gm->balls.currentShapeBalls.has_value());
    // A second click on pause resumes the game. The shape was kept, not lost, and a new press and
    // release drops it.
    gm->Clicked("pause");
    tw.Frames(1);
    es->OnPointerDown();
    es->OnPointerUp();
    EXPECT_FALSE(gm->balls.currentShapeBalls.has_value());
}

TEST_F(InputTest, KeysMoveAndDropTheShapeLikeADrag) {
    MakeShapeOfKind(0);
    EXPECT_TRUE(world().PressKey(platform::Key::Right));
    // One column is 90 wide: -46 and 44 become 44 and 134. Two steps left from there give -136 and
    // -46, which are columns 2 and 3.
    EXPECT_EQ(ShapeX(), (std::vector<float>{44, 134}));
    EXPECT_TRUE(world().PressKey(platform::Key::Left));
    EXPECT_TRUE(world().PressKey(platform::Key::Left));
    EXPECT_EQ(ShapeX(), (std::vector<float>{-136, -46}));
    tw.Frames(1);
    EXPECT_EQ(gm->Model().shape()->leftColumn, 2) << "the game has the shape where it stands";
    EXPECT_TRUE(world().PressKey(platform::Key::Space));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(gm->gridArea[9][2].isFull);
    EXPECT_TRUE(gm->gridArea[9][3].isFull);
    EXPECT_TRUE(world().PressKey(platform::Key::P));
    EXPECT_TRUE(gm->pauseEnabled);
}

TEST_F(InputTest, NotificationsOnlyLog) {
    platform::LogCapture log;
    es->HandlePointerClick();
    es->HandleSelect();
    EXPECT_TRUE(log.Contains("OnPointerClick"));
    EXPECT_TRUE(log.Contains("OnSelect"));
    EXPECT_TRUE(world().events().multiTouchEnabled == false);
}
