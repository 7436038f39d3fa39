// What the game screen shows and buzzes as points come, and how the power-ups look and answer.
#include "GameFixture.h"
#include "conf/ButtonConfig.h"
#include "conf/PrefKeys.h"
#include "manager/LanguageManager.h"
#include "platform/headless/HeadlessDevice.h"
#include "ui/ShortNote.h"

using manager::GameManager;
using manager::LanguageManager;

namespace {

// Each test starts on an idle game screen in English with a shape waiting, and reads labels,
// buzzes and button looks from live objects. Most lay out a position with Board and then run
// frames until the effect shows.
class Feedback : public GameFixture {
protected:
    // Tests that loop over cases call this again for a fresh screen. It replaces gm, while the
    // world, its preferences and its device stay the same, so whatever a case leaves in those
    // carries over.
    void SetUp() override {
        LanguageManager::SetLanguage("EN");
        LoadGame();
        ASSERT_TRUE(RunUntilIdle());
    }
    // The language is static and outlives the fixture, so a test that switches to Turkish would
    // otherwise pass it on.
    void TearDown() override { LanguageManager::SetLanguage("EN"); }

    platform::HeadlessDevice& Device() {
        return static_cast<platform::HeadlessDevice&>(world().device());
    }
    // The texts of the objects of that name, in the order they were made.
    std::vector<std::string> TextsNamed(const std::string& name) {
        std::vector<std::string> texts;
        world().ForEachObject([&](platform::Object& object) {
            if (object.name() == name && !object.destroyed()) {
                // The component is dereferenced unchecked: a live object with the name asked for
                // must carry a Text.
                texts.push_back(object.GetComponent<platform::Text>()->text());
            }
        });
        return texts;
    }
    // Taps the power-up through the pointer, at its place on the screen.
    void TapPowerUp(const platform::Ref<platform::Button>& button) {
        // The local position stands in for the canvas position, which holds only for a button
        // whose parents neither shift nor scale it.
        const platform::Vec2 at = world().CanvasToScreen(
            {button->object().localPosition.x, button->object().localPosition.y});
        Pointer(platform::PointerEvent::Type::Down, at.x, at.y);
        Pointer(platform::PointerEvent::Type::Up, at.x, at.y);
    }
    const platform::Text& Note() {
        return *gm->powerUpNote->object().GetComponent<platform::Text>();
    }
};

TEST_F(Feedback, AChainShowsEachExplosionsPointsItsMultiplierAndCountsTheScoreUp) {
    // Three blues fall onto two more once the reds between them explode.
    Board({"BBB.....", "RRRR....", "BB......"}, {.bar = 0, .state = GameManager::TRAVERSING});
    // Starting in TRAVERSING makes the game look for groups at once, so the four reds explode
    // without a shape being dropped.
    ASSERT_TRUE(RunUntilState(GameManager::EXPLODING));
    tw.Frames(1);
    EXPECT_EQ(TextsNamed("risingPoints"), std::vector<std::string>{"+104"});
    EXPECT_TRUE(TextsNamed("risingCombo").empty()) << "a single explosion is no chain";
    // The label counts up over several frames, so just after the explosion it still trails the 104
    // points earned.
    EXPECT_LT(std::stoi(gm->scoreText->text()), 104);

    ASSERT_TRUE(RunUntil([&] { return gm->comboMultiplier == 2 && gm->animationPlaying; }));
    EXPECT_EQ(TextsNamed("risingCombo"), std::vector<std::string>{"COMBO x2"});
    // Texts come in creation order, so the last is the newest, whether or not the first label is
    // still rising. The 260 already holds the multiplier: 104 + 260 gives the 364 awaited below.
    EXPECT_EQ(TextsNamed("risingPoints").back(), "+260");
    ASSERT_TRUE(RunUntil([&] { return gm->scoreText->text() == "364"; }, 120));
    EXPECT_EQ(Device().vibrations, (std::vector<int>{25, 60})) << "a tick, then a longer buzz";
    EXPECT_EQ(gm->bestCombo, 2);

    // Gone once they have risen; the score stays where it counted to.
    tw.Frames(120);
    EXPECT_TRUE(TextsNamed("risingPoints").empty());
    EXPECT_TRUE(TextsNamed("risingCombo").empty());
    EXPECT_EQ(gm->scoreText->text(), "364");
}

TEST_F(Feedback, TheMultiplierSpeaksThePlayersLanguageAndVibrationCanBeSwitchedOff) {
    // Set after SetUp has loaded the screen in English, so the word must follow the language in
    // force when the label is made.
    LanguageManager::SetLanguage("TR");
    prefs().SetInt(conf::PrefKeys::VIBRATION_MUTE, 1);
    Board({"BBB.....", "RRRR....", "BB......"}, {.state = GameManager::TRAVERSING});
    ASSERT_TRUE(RunUntil([&] { return gm->comboMultiplier == 2 && gm->animationPlaying; }));
    EXPECT_EQ(TextsNamed("risingCombo"), std::vector<std::string>{"KOMBO x2"});
    EXPECT_TRUE(Device().vibrations.empty());
}

TEST_F(Feedback, PowerUpsKeepTheirLookWhileBallsFallAndDimOnlyWhatTheGoldDoesNotBuy) {
    struct Case {
        int gold;
        int bar;
        bool resetDimmed, blackDimmed, mostDimmed, rowsDimmed;
    };
    // The reset costs 20 gold and the black balls 60, so 70 buys both but not the two dearer ones.
    // With 150 gold and a bar of -10, only the reset dims, because it has nothing to clear.
    const Case cases[] = {
        {150, 5, false, false, false, false},
        {70, 5, false, false, true, true},
        {150, -10, true, false, false, false},
        {10, 5, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, bar " + std::to_string(c.bar));
        SetUp();
        Board(gm->Model().Rows(), {.bar = c.bar, .gold = c.gold});
        auto look = [&] {
            return std::vector<bool>{
                gm->resetBar->LooksDimmed(), gm->deleteBlackBalls->LooksDimmed(),
                gm->deleteMostColoredBalls->LooksDimmed(), gm->deleteTwoRows->LooksDimmed()};
        };
        const std::vector<bool> expected{c.resetDimmed, c.blackDimmed, c.mostDimmed, c.rowsDimmed};
        EXPECT_EQ(look(), expected);
        // No gold is given here, so the purse set above stays as it is.
        Board({"RRR.....", "GGGR...."}, {.bar = c.bar});
        TapPanel();
        bool fell = false;
        // The fell flag keeps the loop from stopping before the turn has begun: it ends when the
        // game has left INTERACTING and come back, or after 600 frames.
        for (int i = 0; i < 600 && !(fell && gm->State() == GameManager::INTERACTING); ++i) {
            fell = fell || gm->State() != GameManager::INTERACTING;
            if (gm->State() != GameManager::INTERACTING) {
                EXPECT_FALSE(gm->resetBar->clickable || gm->deleteTwoRows->clickable);
                // A changed bar can rightly change the reset's look, so looks are compared only
                // while the bar is as it was.
                if (gm->barCount == c.bar) {
                    ASSERT_EQ(look(), expected) << "in state " << gm->State();
                }
            }
            tw.Frames(1);
        }
        // Without this, a tap that dropped nothing would pass with no look ever compared.
        EXPECT_TRUE(fell);
    }
}

TEST_F(Feedback, ATapOnADimmedPowerUpSaysWhyAndBuysNothing) {
    Board(gm->Model().Rows(), {.bar = -10, .gold = 25});
    TapPowerUp(gm->deleteBlackBalls);
    EXPECT_TRUE(Note().enabled);
    EXPECT_EQ(Note().text(), "60 gold needed");
    // 25 gold covers the reset's 20, so the refusal can only come from the bar.
    TapPowerUp(gm->resetBar);
    EXPECT_EQ(Note().text(), "The bar is already empty");
    EXPECT_EQ(gm->gold, 25);
    EXPECT_EQ(gm->barCount, -10);

    LanguageManager::SetLanguage("TR");
    TapPowerUp(gm->deleteTwoRows);
    EXPECT_EQ(Note().text(), "150 altın gerekli");
    tw.Frames(200);
    EXPECT_FALSE(Note().enabled) << "the note goes by itself";

    // One that only waits for the balls to settle says nothing.
    Board(gm->Model().Rows(), {.bar = 5, .gold = 200});
    TapPanel();
    ASSERT_EQ(gm->State(), GameManager::MOVING);
    // 200 gold covers the 150, so only the falling balls stand in the way and there is nothing to
    // explain.
    TapPowerUp(gm->deleteTwoRows);
    EXPECT_FALSE(Note().enabled);
    EXPECT_EQ(gm->gold, 200);
}

TEST_F(Feedback, ABarResetNeverRaisesTheBarAndIsNotOfferedWhenItWouldChangeNothing) {
    struct Case {
        int bar;
        int barAfter;
        int goldAfter;
    };
    // 1 is the lowest bar that can be reset. Below zero, a reset would lift the bar to 0 and
    // charge 20 gold for it.
    for (const Case c : {Case{-10, -10, 100}, Case{-1, -1, 100}, Case{0, 0, 100}, Case{1, 0, 80},
                         Case{29, 0, 80}}) {
        SCOPED_TRACE(c.bar);
        SetUp();
        Board(gm->Model().Rows(), {.bar = c.bar, .gold = 100});
        // Unspent gold marks the cases where the reset is refused, so those must look dimmed
        // beforehand.
        EXPECT_EQ(gm->resetBar->LooksDimmed(), c.goldAfter == 100);
        gm->Clicked(conf::ButtonConfig::SET_BAR_TO_ZERO);
        EXPECT_EQ(gm->barCount, c.barAfter);
        EXPECT_EQ(gm->gold, c.goldAfter);
        EXPECT_TRUE(gm->resetBar->LooksDimmed()) << "an empty bar has nothing to reset";
    }
}

TEST_F(Feedback, GameOverMarksANewBestOnly) {
    for (const bool best : {true, false}) {
        SCOPED_TRACE(best);
        // Stored before SetUp loads the screen, so the record is in place whenever the game reads
        // it. A score of 1000 beats 100 but not 5000.
        prefs().SetInt("HighScore", best ? 100 : 5000);
        SetUp();
        // The device outlives the reload, so the first case's buzz would otherwise be counted in
        // the second.
        Device().vibrations.clear();
        ASSERT_TRUE(EndGameWith(1000));
        const platform::Text& mark = *gm->newBestText;
        EXPECT_EQ(mark.enabled, best);
        EXPECT_EQ(mark.text(), "New best!");
        EXPECT_EQ(TextsNamed("risingCombo").size(), best ? 1u : 0u);
        EXPECT_EQ(Device().vibrations, std::vector<int>{250});
        // The copy pops over the mark and fades where it is, clear of the title above it.
        for (int frame = 0; frame < 30; ++frame) {
            world().Frame(1.0f / 60);
            world().ForEachObject([&](platform::Object& object) {
                if (object.name() == "risingCombo" && !object.destroyed()) {
                    // With no new best there is no copy, and this check never runs.
                    EXPECT_EQ(object.localPosition.y, mark.object().localPosition.y);
                }
            });
        }
    }
}

}  // namespace
