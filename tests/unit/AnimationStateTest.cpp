/*
 * Plays animations on skeletons and checks the pose drawn, the timing and the completion calls.
 * The AnimationState tests parse a small skeleton whose poses can be worked out by hand:
 * SetAnimation puts an entry on a track, Update moves its time on, and DrawItems gives the pose
 * for the time reached. The SkeletonGraphic tests let the frames of a world drive a shipped
 * animation instead, so there the world's time scale and pointer events count too. Speeds are set
 * through the entry SetAnimation returns, before the first update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestWorld.h"
#include "platform/AnimationState.h"
#include "platform/Log.h"
#include "platform/ui/SkeletonGraphic.h"

namespace {

using platform::AnimationState;
using platform::Color;
using platform::SkeletonData;
using platform::SkeletonDrawItem;
using platform::TrackEntry;

// A shoulder at (10, 0) turned a quarter left, an arm 20 further out along it and twice as long,
// and a hand drawn on the arm.
const char* kArm = R"({
  "bones": [{"name": "shoulder", "x": 10, "rotation": 90},
            {"name": "arm", "parent": "shoulder", "x": 20, "scaleX": 2}],
  "slots": [{"name": "hand", "bone": "arm", "sprite": "piece", "width": 10, "height": 20,
             "color": [0.5, 1, 1, 1]}],
  "animations": {
    "move": {"bones": {"shoulder": {"translation": [{"time": 0, "x": 0, "y": 0},
                                                    {"time": 1, "x": 10, "y": 0}]},
                       "arm": {"rotation": [{"time": 0, "angle": 0},
                                            {"time": 0.5, "angle": 90, "curve": "stepped"},
                                            {"time": 1, "angle": 0}]}},
             "slots": {"hand": {"alpha": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}}},
    "dim": {"duration": 1, "slots": {"hand": {"color": [{"time": 0, "color": [1, 0, 0, 0.2]}]}}},
    "grow": {"bones": {"arm": {"scale": [{"time": 0.5, "x": 1, "y": 3}]}}}
  }
})";

// Parses the skeleton anew for each state. The check is an EXPECT because a failing ASSERT returns
// without a value, which a function with a result cannot do.
AnimationState ArmState() {
    auto data = SkeletonData::Parse("anim/arm.json", kArm);
    EXPECT_NE(data, nullptr);
    return AnimationState(data);
}

// The skeleton has one slot, so one item is expected. An empty list gives a default item, since
// items[0] would then read past the end.
SkeletonDrawItem Hand(const AnimationState& state, Color tint = {}) {
    auto items = state.DrawItems(tint);
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? SkeletonDrawItem{} : items[0];
}

// The arm's offset of (20, 0) is turned by the shoulder's 90 degrees into (0, 20), which puts the
// hand at (10, 0) + (0, 20) = (10, 20). The arm's scale of 2 shows in scale.x and leaves the size
// at the slot's own 10 by 20.
TEST(AnimationState, SetupPoseChainsBoneTransforms) {
    AnimationState state = ArmState();
    SkeletonDrawItem hand = Hand(state);
    EXPECT_EQ(hand.sprite, "piece");
    EXPECT_NEAR(hand.position.x, 10, 1e-4);
    EXPECT_NEAR(hand.position.y, 20, 1e-4);
    EXPECT_NEAR(hand.rotationDegrees, 90, 1e-4);
    EXPECT_NEAR(hand.scale.x, 2, 1e-5);
    EXPECT_NEAR(hand.scale.y, 1, 1e-5);
    EXPECT_FLOAT_EQ(hand.size.x, 10);
    EXPECT_FLOAT_EQ(hand.size.y, 20);
}

// Keys are added to the setup pose. At 0.25 s the shoulder has moved 2.5 of its 10 units, so x is
// 10 + 2.5 = 12.5, and the arm has turned 45 of 90 degrees, so the hand stands at 90 + 45 = 135.
TEST(AnimationState, TimelinesInterpolateLinearlyOrHoldStepped) {
    struct Case {
        float time;
        float x, y, rotation, alpha;
    };
    const Case cases[] = {
        {0.25f, 12.5f, 20, 135, 0.75f},  // linear halfway between the first two rotation keys
        {0.5f, 15, 20, 180, 0.5f},
        {0.75f, 17.5f, 20, 180, 0.25f},  // stepped: held until the next key
        {1.0f, 20, 20, 90, 0},           // the end holds the last keys
    };
    for (const Case& c : cases) {
        AnimationState state = ArmState();
        state.SetAnimation(0, "move", false);
        state.Update(c.time);
        SkeletonDrawItem hand = Hand(state);
        EXPECT_NEAR(hand.position.x, c.x, 1e-3) << c.time;
        EXPECT_NEAR(hand.position.y, c.y, 1e-3) << c.time;
        // The remainder takes whole turns out of the difference: -180 and 180 are the same
        // rotation and must compare as equal.
        EXPECT_NEAR(std::remainder(hand.rotationDegrees - c.rotation, 360.0f), 0, 1e-3) << c.time;
        EXPECT_NEAR(hand.color.a, c.alpha, 1e-5) << c.time;
        // The animation has keys for alpha alone, so red stays at the slot's 0.5.
        EXPECT_FLOAT_EQ(hand.color.r, 0.5f) << c.time;
    }
}

// The pose is taken at the last quarter second reached: 0.24 s still shows the pose of 0 s, 0.26 s
// that of 0.25 s (x 12.5), and 0.99 s that of 0.75 s (x 17.5).
TEST(AnimationState, AFewPosesASecondHoldEachPoseWhileTheTimeRunsOn) {
    AnimationState state = ArmState();
    state.posesPerSecond = 4;
    TrackEntry* move = state.SetAnimation(0, "move", false);
    ASSERT_NE(move, nullptr);
    // The shoulder slides from x 10 to 20 over the second; shown in quarter-second steps.
    const std::pair<float, float> cases[] = {
        {0.1f, 10}, {0.24f, 10}, {0.26f, 12.5f}, {0.6f, 15}, {0.99f, 17.5f}};
    float played = 0;
    for (auto [time, x] : cases) {
        // Update takes the seconds passed, not a point in time, so each case plays on from the one
        // before and the times must rise.
        state.Update(time - played);
        played = time;
        EXPECT_NEAR(move->time, time, 1e-5) << "the timing stays that of the frames";
        EXPECT_NEAR(Hand(state).position.x, x, 1e-3) << time;
    }
}

// At 0.1 s both animations are within the same quarter-second step, so a pose kept by its time
// alone would still show the scale of 1 from the first animation.
TEST(AnimationState, AHeldPoseChangesWithTheAnimationsPlayedAndTheTint) {
    AnimationState state = ArmState();
    state.posesPerSecond = 4;
    state.SetAnimation(0, "move", false);
    state.Update(0.1f);
    EXPECT_NEAR(Hand(state).scale.y, 1, 1e-5);
    // The same time on the track, another animation: its pose at once.
    state.SetAnimation(0, "grow", false);
    state.Update(0.1f);
    EXPECT_NEAR(Hand(state).scale.y, 3, 1e-5);
    // A track added over it.
    state.SetAnimation(1, "dim", true);
    EXPECT_NEAR(Hand(state).color.a, 0.2f, 1e-6);
    // The tint halves the alpha for this one call, 0.2 * 0.5 = 0.1. The untinted call after it
    // must give 0.2 again, so a tint may not stay in the held pose.
    EXPECT_NEAR(Hand(state, Color{1, 1, 1, 0.5f}).color.a, 0.1f, 1e-6);
    EXPECT_NEAR(Hand(state).color.a, 0.2f, 1e-6);
}

// The one key stands at 0.5 s, yet its values already hold at 0.1 s. They multiply the arm's own
// scale: 2 * 1 across and 1 * 3 along y.
TEST(AnimationState, ScaleKeysMultiplySetupAndHoldBeforeTheFirstKey) {
    AnimationState state = ArmState();
    state.SetAnimation(0, "grow", false);
    state.Update(0.1f);
    SkeletonDrawItem hand = Hand(state);
    EXPECT_NEAR(hand.scale.x, 2, 1e-5);
    EXPECT_NEAR(hand.scale.y, 3, 1e-5);
}

// Both tracks get the same 0.25 s, but the speed of 2 takes the upper one to 0.5 s.
TEST(AnimationState, HigherTrackWinsAndTracksRunIndependently) {
    AnimationState state = ArmState();
    TrackEntry* move = state.SetAnimation(0, "move", false);
    TrackEntry* dim = state.SetAnimation(1, "dim", true);
    ASSERT_NE(move, nullptr);
    ASSERT_NE(dim, nullptr);
    dim->timeScale = 2;
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(move->time, 0.25f);
    EXPECT_FLOAT_EQ(dim->time, 0.5f);
    EXPECT_EQ(state.Current(0), move);
    // A track on which nothing was started has no entry.
    EXPECT_EQ(state.Current(2), nullptr);
    SkeletonDrawItem hand = Hand(state, Color{0.5f, 1, 1, 0.5f});
    // The colour comes from track 1, tinted by the graphic's colour.
    EXPECT_FLOAT_EQ(hand.color.r, 0.5f);
    // The key's colour replaces the slot's and is then multiplied by the tint: red is 1 * 0.5,
    // where the slot's own 0.5 would have given 0.25. Alpha is 0.2 * 0.5 = 0.1, with nothing left
    // of the fade on track 0.
    EXPECT_FLOAT_EQ(hand.color.g, 0);
    EXPECT_NEAR(hand.color.a, 0.1f, 1e-6);
    // Track 1 leaves the position to track 0.
    EXPECT_NEAR(hand.position.x, 12.5f, 1e-3);

    // Starting an animation on a busy track replaces its entry.
    TrackEntry* again = state.SetAnimation(0, "grow", false);
    EXPECT_EQ(state.Current(0), again);
    EXPECT_FLOAT_EQ(again->time, 0);
}

// Both failures end in a null entry, so callers have to check the result before they set a speed
// on it. A state without a skeleton has nothing to draw either.
TEST(AnimationState, UnknownAnimationOrMissingSkeletonGivesNoEntry) {
    platform::LogCapture log;
    AnimationState state = ArmState();
    EXPECT_EQ(state.SetAnimation(0, "dance", false), nullptr);
    EXPECT_TRUE(log.Contains("Animation 'dance' not found"));
    AnimationState empty;
    EXPECT_EQ(empty.SetAnimation(0, "move", false), nullptr);
    EXPECT_TRUE(empty.DrawItems(Color{}).empty());
}

// The handler changes the very track whose entry is being reported. The first update runs past the
// half second of the first animation, and the other two take the one second of the next past its
// end, so each is reported once.
TEST(AnimationState, CompletionHandlerMayStartTheNextAnimation) {
    AnimationState state = ArmState();
    state.SetAnimation(0, "grow", false);
    std::vector<std::string> finished;
    state.onComplete.push_back([&](TrackEntry& entry) {
        // The name is read before SetAnimation is called, because that call replaces the entry on
        // this track.
        finished.push_back(entry.animation);
        if (entry.animation == "grow") {
            state.SetAnimation(0, "move", false);
        }
    });
    state.Update(0.6f);
    state.Update(0.6f);
    state.Update(0.6f);
    EXPECT_EQ(finished, (std::vector<std::string>{"grow", "move"}));
    EXPECT_TRUE(state.Current(0)->complete);
}

// The shipped explosion, played by a graphic in a world at 60 frames a second.
struct PlayedGraphic {
    // This and the entry point into the world the graphic was made in, so they may not be used
    // once that TestWorld is gone.
    platform::SkeletonGraphic* graphic;
    TrackEntry* entry;
    int completions = 0;
    // Counts from 1; 0 means that no completion has been seen yet.
    int firstCompletionFrame = 0;
};

// Each call makes an object of its own, so two graphics can play side by side in one world. The
// entry may be null after a failed start, which the callers check before they use it.
PlayedGraphic Play(TestWorld& t, float speed, bool loop) {
    auto& graphic =
        t.world.CreateObject("explosion").AddComponent<platform::SkeletonGraphic>("ball");
    PlayedGraphic played{&graphic, graphic.state().SetAnimation(1, "yokolma", loop)};
    EXPECT_NE(played.entry, nullptr);
    if (played.entry) {
        played.entry->timeScale = speed;
    }
    return played;
}

// Infinity means that the pose stays as it is, 0 that it may change with every frame. From 0.1 s
// the next of 4 poses is due at 0.25 s, 0.15 s away, or 0.075 s at twice the speed. With one pose
// a second, an animation of half a second ends before its next pose: 0.5 - 0.2 = 0.3.
TEST(AnimationState, TellsHowLongUntilThePoseShownChanges) {
    const float kNever = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        const char* animation;  // none: no entry
        bool loop;
        float posesPerSecond;
        float speed;
        float played;
        float expected;
    };
    const Case cases[] = {
        {"no entry", nullptr, true, 4, 1, 0, kNever},
        {"every frame's own pose", "move", true, 0, 1, 0.1f, 0},
        {"the next of 4 poses a second", "move", true, 4, 1, 0.1f, 0.15f},
        {"at twice the speed", "move", true, 4, 2, 0.1f, 0.075f},
        {"stopped", "move", true, 4, 0, 0.1f, kNever},
        {"the end comes before the next pose", "grow", false, 1, 1, 0.2f, 0.3f},
        {"over: its last pose stays", "grow", false, 1, 1, 0.6f, kNever},
    };
    for (const Case& c : cases) {
        AnimationState state = ArmState();
        state.posesPerSecond = c.posesPerSecond;
        if (c.animation) {
            TrackEntry* entry = state.SetAnimation(0, c.animation, c.loop);
            ASSERT_TRUE(entry) << c.name;
            entry->timeScale = c.speed;
            // The case gives the time on the track, while Update takes seconds before the speed is
            // applied: 0.1 at speed 2 needs an update of 0.05. A speed of 0 cannot be divided by,
            // so the stopped case stays at its start.
            state.Update(c.speed > 0 ? c.played / c.speed : 0);
        }
        const float seconds = state.SecondsUntilChange();
        // Infinity minus infinity is not a number, so an endless wait is checked apart from the
        // distance.
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(seconds)) << c.name << ": " << seconds;
        } else {
            EXPECT_NEAR(seconds, c.expected, 1e-5) << c.name;
        }
    }
}

TEST(SkeletonGraphic, CompletesAfterDurationOverSpeedAndLoopsAtThatPeriod) {
    const double frame = 1.0 / 60;
    for (float speed : {1.0f, 1.5f, 2.0f, 3.0f, 6.0f}) {
        TestWorld t;
        PlayedGraphic once = Play(t, speed, false);
        PlayedGraphic looping = Play(t, speed, true);
        ASSERT_NE(once.entry, nullptr);
        ASSERT_NE(looping.entry, nullptr);
        const double period = once.entry->duration / speed;
        for (PlayedGraphic* played : {&once, &looping}) {
            // The pointer is captured by value because the loop variable is gone when the handler
            // runs. What it points to lives until the end of this speed's round.
            played->graphic->state().onComplete.push_back([&t, played](TrackEntry&) {
                if (played->completions++ == 0) {
                    played->firstCompletionFrame = static_cast<int>(t.world.frameCount()) + 1;
                }
            });
        }
        // Three and a half periods put the end of the run midway between the third and the fourth
        // completion, so rounding to whole frames does not change the count of 3.
        const int frames = static_cast<int>(std::ceil(3.5 * period / frame));
        t.Frames(frames);

        EXPECT_EQ(once.completions, 1) << speed;
        EXPECT_TRUE(once.entry->complete) << speed;
        EXPECT_FLOAT_EQ(once.entry->time, once.entry->duration) << speed;
        // A completion is noticed in a frame, not between two, hence the tolerance of one frame.
        EXPECT_NEAR(once.firstCompletionFrame * frame, period, frame) << speed;

        EXPECT_EQ(looping.completions, 3) << speed;
        EXPECT_FALSE(looping.entry->complete) << speed;
        EXPECT_LT(looping.entry->time, looping.entry->duration) << speed;
        EXPECT_NEAR(looping.firstCompletionFrame * frame, period, frame) << speed;
    }
}

// Six frames are 0.1 s, which must be less than the animation's duration, as no completion may
// have come before the freeze. The times and poses are compared exactly because frozen time adds
// nothing to them.
TEST(SkeletonGraphic, TimeScaleZeroFreezesTheAnimation) {
    TestWorld t;
    PlayedGraphic played = Play(t, 1, false);
    ASSERT_NE(played.entry, nullptr);
    int completions = 0;
    played.graphic->state().onComplete.push_back([&](TrackEntry&) { ++completions; });
    t.Frames(6);
    const float before = played.entry->time;
    EXPECT_GT(before, 0);
    auto pose = played.graphic->DrawItems();

    t.world.time().timeScale = 0;
    t.Frames(120);
    EXPECT_EQ(played.entry->time, before);
    EXPECT_EQ(completions, 0);
    auto frozen = played.graphic->DrawItems();
    ASSERT_EQ(frozen.size(), pose.size());
    for (std::size_t i = 0; i < pose.size(); ++i) {
        EXPECT_EQ(frozen[i].position.x, pose[i].position.x);
        EXPECT_EQ(frozen[i].color, pose[i].color);
    }

    // One more second brings the time played to 1.1 s, enough to reach the end once.
    t.world.time().timeScale = 1;
    t.Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST(SkeletonGraphic, ALoopHoldsAtItsEndWhileThePlayerIsAwayAndPlaysOnAtATouch) {
    TestWorld t;
    PlayedGraphic played = Play(t, 1, true);
    ASSERT_NE(played.entry, nullptr);
    AnimationState& state = played.graphic->state();
    state.holdAfterSeconds = 1;
    const float duration = played.entry->duration;
    ASSERT_GT(duration, 0);
    int completions = 0;
    state.onComplete.push_back([&](TrackEntry&) { ++completions; });
    // A pointer that merely moves counts as the player being there; no press is needed.
    const auto touch = [&t] {
        t.world.events().Queue({platform::PointerEvent::Type::Move, 0, {}});
    };

    // Touched every half second, it never holds.
    const int frames = static_cast<int>(std::ceil((3 * duration + 2) * 60));
    for (int frame = 0; frame < frames; ++frame) {
        // Thirty frames are half a second, less than the one second after which the loop would
        // hold.
        if (frame % 30 == 0) {
            touch();
        }
        t.Frames(1);
    }
    EXPECT_GE(completions, 3);
    EXPECT_FALSE(std::isinf(played.graphic->QuietSeconds()));

    // Left alone, it ends the loop it plays and holds the first pose, with nothing to draw.
    t.Frames(static_cast<int>(std::ceil((1 + duration) * 60)) + 2);
    // The wait before this covers the second without a touch, the rest of the loop being played,
    // which is a whole duration at most, and two frames to spare.
    const int held = completions;
    const float heldAt = played.entry->time;
    EXPECT_LT(heldAt, 0.001f);
    EXPECT_TRUE(std::isinf(played.graphic->QuietSeconds()));
    t.Frames(120);
    EXPECT_EQ(played.entry->time, heldAt);
    EXPECT_EQ(completions, held);

    // A touch starts it again at once.
    touch();
    // The touch is only queued, so frames have to run before the animation can move on.
    t.Frames(2);
    EXPECT_GT(played.entry->time, heldAt);
    EXPECT_FALSE(std::isinf(played.graphic->QuietSeconds()));
}

TEST(SkeletonGraphic, DrawItemsAreTintedByTheGraphicColour) {
    TestWorld t;
    PlayedGraphic played = Play(t, 1, false);
    t.Frames(6);
    auto plain = played.graphic->DrawItems();
    ASSERT_FALSE(plain.empty());
    played.graphic->color = Color{1, 0.5f, 0.25f, 0.5f};
    // No frame runs between the two readings, so they show the same pose and differ by the tint
    // alone.
    auto tinted = played.graphic->DrawItems();
    ASSERT_EQ(tinted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_FLOAT_EQ(tinted[i].color.r, plain[i].color.r);
        EXPECT_FLOAT_EQ(tinted[i].color.g, plain[i].color.g * 0.5f);
        EXPECT_FLOAT_EQ(tinted[i].color.b, plain[i].color.b * 0.25f);
        EXPECT_FLOAT_EQ(tinted[i].color.a, plain[i].color.a * 0.5f);
    }
}

}  // namespace
