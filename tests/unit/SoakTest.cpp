// Thousands of games in one world, as the autoplay soak plays them: what the world keeps from
// game to game stays as large as it was after the first few.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/headless/HeadlessAudio.h"

namespace {

class Soak : public GameFixture {
protected:
    // What the world holds on to: objects, stored values and the audio's record of clips.
    struct Kept {
        int objects = 0;
        std::size_t storedValues = 0;
        std::size_t clipsRecorded = 0;
    };

    Kept Count() {
        Kept kept;
        world().ForEachObject([&](platform::Object&) { ++kept.objects; });
        kept.storedValues = prefs().values().size();
        kept.clipsRecorded = audio().played().size();
        return kept;
    }

    platform::HeadlessAudio& audio() {
        return static_cast<platform::HeadlessAudio&>(world().audio());
    }

    // Drops each shape one column further right than the last, which fills the board within a
    // few dozen turns; a refused drop moves on to the next column.
    void PlayOneGame() {
        int column = 0;
        for (int turn = 0; turn < 500 && gm->State() != manager::GameManager::GAMEOVERING; ++turn) {
            if (!RunUntil([&] {
                    return gm->State() == manager::GameManager::GAMEOVERING ||
                           (gm->State() == manager::GameManager::INTERACTING &&
                            gm->balls.currentShapeBalls.has_value());
                })) {
                FAIL() << "the game stalled";
            }
            if (gm->State() == manager::GameManager::GAMEOVERING) {
                break;
            }
            for (int i = 0; i < 8; ++i) {
                world().PressKey(platform::Key::Left);
            }
            column = (column + 1) % 8;
            for (int i = 0; i < column; ++i) {
                world().PressKey(platform::Key::Right);
            }
            world().PressKey(platform::Key::Space);
            tw.Frames(1);
        }
        ASSERT_EQ(gm->State(), manager::GameManager::GAMEOVERING);
        tw.Frames(1);
        const platform::Vec2 at =
            world().CanvasToScreen(gm->restartButtonGameOver->object().WorldPosition());
        world().events().Queue({platform::PointerEvent::Type::Down, 0, at});
        world().events().Queue({platform::PointerEvent::Type::Up, 0, at});
        tw.Frames(2);
        gm = world().FindObjectOfType<manager::GameManager>();
    }
};

TEST_F(Soak, FiveThousandGamesKeepNoMoreThanTheFirstHundred) {
    LoadGame();
    for (int game = 0; game < 100; ++game) {
        ASSERT_NO_FATAL_FAILURE(PlayOneGame()) << "game " << game;
    }
    const Kept early = Count();
    const long clipsEarly = audio().playedCount();
    for (int game = 100; game < 5000; ++game) {
        ASSERT_NO_FATAL_FAILURE(PlayOneGame()) << "game " << game;
    }
    const Kept late = Count();
    EXPECT_LE(late.objects, early.objects + 2) << "the waiting shape has one to three balls";
    EXPECT_EQ(late.storedValues, early.storedValues);
    EXPECT_EQ(late.clipsRecorded, early.clipsRecorded);
    EXPECT_GT(audio().playedCount(), clipsEarly) << "the games made sounds";
    EXPECT_LE(audio().played().size(), platform::HeadlessAudio::kPlayedKept);
}

}  // namespace
