/*
 * Drives the tutorial of the Dashboard screen through button clicks and swipes, and checks what is
 * on screen after each step. The fixture loads the screen, opens the tutorial and reads back which
 * page images, texts and flip buttons are visible; the tests compare these with the page table.
 * Page indexes count from 0 to 5, while the image widgets are numbered from 1. The last test
 * leaves the Dashboard out and calls the swipe component's drag hooks directly.
 */
#include <set>

#include "ScreenFixture.h"
#include "conf/PrefKeys.h"
#include "manager/DashboardManager.h"
#include "manager/TutorialEvent.h"

namespace {

using conf::PrefKeys;
using manager::DashboardManager;
using manager::LanguageManager;
using platform::PointerEvent;

// The text widgets of each page and the keys they show.
const std::vector<std::vector<std::pair<std::string, std::string>>> kPages = {
    {{"tutorial_1", "tutorial_1"}},
    {{"tutorial_2", "tutorial_2"}},
    {{"tutorial_3", "tutorial_3"}},
    {{"tutorial_4", "tutorial_4"}, {"tutorial_4_combo", "tutorial_4_combo"}},
    {{"tutorial_5_1", "tutorial_5_1"}, {"tutorial_5_2", "tutorial_5_2"}},
    {{"tutorial_6_bonus", "tutorial_6_1"},
     {"tutorial_6_1", "tutorial_6_2"},
     {"tutorial_6_2", "tutorial_6_3"},
     {"tutorial_6_3", "tutorial_6_4"},
     {"tutorial_6_4", "tutorial_6_5"}},
};

class Tutorial : public ScreenFixture {
protected:
    // Set in the constructor so that both preferences are in place before a test body loads its
    // first screen.
    Tutorial() {
        prefs().SetInt(PrefKeys::SPLASH_PLAYED, 1);
        prefs().SetInt(PrefKeys::FIRST_RUN, 0);
    }
    // Each call loads the screen afresh and looks the manager up again, so a test may call it
    // repeatedly and start on page 0 each time.
    DashboardManager& Open() {
        Load("Dashboard");
        dm = world().FindObjectOfType<DashboardManager>();
        dm->Clicked("tutorial");
        return *dm;
    }

    // Returns a list rather than one index, so that two pages visible at once, or none, fail a
    // comparison with a single page. Index 0 stands for tutorialImage_1.
    std::vector<int> ShownPages() {
        std::vector<int> shown;
        for (int page = 0; page < 6; ++page) {
            if (ImageShown("tutorialImage_" + std::to_string(page + 1))) {
                shown.push_back(page);
            }
        }
        return shown;
    }
    // Collects widget names, not text keys: on the last page the two differ, as widget
    // tutorial_6_1 shows key tutorial_6_2.
    std::set<std::string> ShownTexts() {
        std::set<std::string> shown;
        for (const auto& page : kPages) {
            for (const auto& [widget, key] : page) {
                if (TextShown(widget)) {
                    shown.insert(widget);
                }
            }
        }
        return shown;
    }
    static std::set<std::string> TextsOf(int page) {
        std::set<std::string> names;
        for (const auto& [widget, key] : kPages[page]) {
            names.insert(widget);
        }
        return names;
    }
    // Both the image and the button: a hidden button neither draws nor reacts.
    bool ButtonShown(const std::string& name) {
        const bool image = ImageShown(name);
        // A mismatch is recorded as a failure under the button's name, and the image's state is
        // still returned to the caller.
        EXPECT_EQ(Named(name).GetComponent<platform::Button>()->enabled, image) << name;
        return image;
    }
    // The exit button has no parameter because it is expected on every page of an open tutorial.
    void ExpectFlips(bool back, bool next) {
        EXPECT_EQ(ButtonShown("backFlip"), back);
        EXPECT_EQ(ButtonShown("nextFlip"), next);
        EXPECT_TRUE(ButtonShown("tutorialExit"));
    }

    // A finger pressed on the middle of the panel, dragged to `begin` (where the drag begins)
    // and lifted at `end`, in screen pixels.
    void Swipe(platform::Vec2 begin, platform::Vec2 end) {
        // The press lies apart from `begin`, so the first move carries the finger past the drag
        // threshold and the drag starts there. All four events are queued before the one frame
        // that handles them in order.
        const platform::Vec2 press = ScreenPoint({0, 0});
        tw.world.events().Queue({PointerEvent::Type::Down, 0, press});
        tw.world.events().Queue({PointerEvent::Type::Move, 0, begin});
        tw.world.events().Queue({PointerEvent::Type::Move, 0, end});
        tw.world.events().Queue({PointerEvent::Type::Up, 0, end});
        tw.Frames(1);
    }

    // Null until Open has run.
    DashboardManager* dm = nullptr;
};

TEST_F(Tutorial, OpensOnTheFirstPage) {
    Open();
    EXPECT_TRUE(Named("tutorialBackground").activeSelf());
    EXPECT_TRUE(Named("tutorialPanel").activeSelf());
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
    EXPECT_EQ(ShownTexts(), TextsOf(0));
    EXPECT_EQ(TextOf("tutorial_1"), LanguageManager::GetText("tutorial_1"));
    ExpectFlips(false, true);
    platform::Object& exit = Named("tutorialExit");
    // Later siblings are drawn over earlier ones, so the last index keeps the exit button above
    // the pages.
    EXPECT_EQ(exit.SiblingIndex(), static_cast<int>(exit.parent()->children().size()) - 1);
}

TEST_F(Tutorial, NextStepsReachTheLastPageWithItsTextsInOrder) {
    Open();
    // Only the current page's own texts are checked here, since those of earlier pages stay shown:
    // 1 + 1 + 1 + 2 + 2 + 5 make the 12 counted after the loop.
    for (int page = 1; page < 6; ++page) {
        dm->Clicked("next");
        EXPECT_EQ(ShownPages(), std::vector<int>{page});
        for (const auto& [widget, key] : kPages[page]) {
            EXPECT_TRUE(TextShown(widget)) << widget;
            EXPECT_EQ(TextOf(widget), LanguageManager::GetText(key)) << widget;
        }
        ExpectFlips(true, page != 5);
    }
    // Forward steps leave the earlier texts shown; the layout keeps the last page's image over
    // them, covering each one.
    EXPECT_EQ(ShownTexts().size(), 12u);
    platform::Object& page = Named("tutorialImage_6");
    for (int earlier = 0; earlier < 5; ++earlier) {
        for (const auto& [widget, key] : kPages[earlier]) {
            platform::Object& text = Named(widget);
            EXPECT_LT(text.SiblingIndex(), page.SiblingIndex()) << widget;
            const platform::Vec2 at = text.WorldPosition();
            // Visits the four corners, half the size away from the position on each axis: a 200 by
            // 50 text gives offsets of 100 and 25 either way.
            for (float dx : {-text.size.x / 2, text.size.x / 2}) {
                for (float dy : {-text.size.y / 2, text.size.y / 2}) {
                    EXPECT_TRUE(page.ContainsPoint({at.x + dx, at.y + dy})) << widget;
                }
            }
        }
    }

    // Nothing lies beyond the last page, by button or by swipe.
    const std::vector<std::string> last = WidgetStates();
    dm->Clicked("next");
    Swipe(ScreenPoint({200, 0}), ScreenPoint({-200, 0}));
    EXPECT_EQ(WidgetStates(), last);
}

TEST_F(Tutorial, TheLastPageEndsWithAPlayButtonIntoAGame) {
    Open();
    for (int page = 1; page < 6; ++page) {
        // Checked before the click, so `page` is one ahead of the index shown: the loop covers
        // indexes 0 to 4.
        EXPECT_FALSE(ImageShown("tutorialPlay")) << page;
        dm->Clicked("next");
    }
    EXPECT_TRUE(ImageShown("tutorialPlay"));
    // Stepping back and forward again shows that the play button follows the page and does not
    // stay once it has appeared.
    dm->Clicked("back");
    EXPECT_FALSE(ImageShown("tutorialPlay"));
    dm->Clicked("next");
    Tap("tutorialPlay");
    EXPECT_FALSE(Named("tutorialPanel").activeSelf());
    // The tap only requests the load; the screen changes in the next frame.
    EXPECT_TRUE(world().loadPending());
    tw.Frames(1);
    EXPECT_EQ(world().screenName(), "Game");
}

TEST_F(Tutorial, BackStepsShowOnlyTheTextsOfTheirPage) {
    Open();
    for (int i = 0; i < 5; ++i) {
        dm->Clicked("next");
    }
    for (int page = 4; page >= 0; --page) {
        dm->Clicked("back");
        EXPECT_EQ(ShownPages(), std::vector<int>{page});
        EXPECT_EQ(ShownTexts(), TextsOf(page));
        for (const auto& [widget, key] : kPages[page]) {
            EXPECT_EQ(TextOf(widget), LanguageManager::GetText(key)) << widget;
        }
        ExpectFlips(page != 0, true);
    }
    // Comparing the state of the widgets before and after shows that a back step on page 0 changes
    // nothing.
    const std::vector<std::string> first = WidgetStates();
    dm->Clicked("back");
    EXPECT_EQ(WidgetStates(), first);
}

TEST_F(Tutorial, ReopeningAfterAClosingStartsOnTheFirstPage) {
    Open();
    // Three steps leave the texts of pages 0 to 3 shown together, so closing has to hide more than
    // the current page's.
    for (int i = 0; i < 3; ++i) {
        dm->Clicked("next");
    }
    dm->Clicked("tutorial_exit");
    EXPECT_FALSE(Named("tutorialBackground").activeSelf());
    EXPECT_FALSE(Named("tutorialPanel").activeSelf());
    EXPECT_TRUE(ShownPages().empty());
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_FALSE(ButtonShown("backFlip"));
    EXPECT_FALSE(ButtonShown("nextFlip"));
    EXPECT_FALSE(ButtonShown("tutorialExit"));
    EXPECT_EQ(Named("tutorialExit").SiblingIndex(), 0);

    // No reload happens here: the same manager has to return from index 3 to 0.
    dm->Clicked("tutorial");
    EXPECT_EQ(ShownPages(), std::vector<int>{0});
    EXPECT_EQ(ShownTexts(), TextsOf(0));
    ExpectFlips(false, true);
}

TEST_F(Tutorial, TextsAreFetchedWhenTheirPageIsReachedForward) {
    Open();
    const std::string english = TextOf("tutorial_1");
    dm->Clicked("next");
    dm->Clicked("language");  // EN -> TR
    ASSERT_EQ(LanguageManager::GetLanguage(), "TR");
    // Without a differing translation the comparisons below could not tell a kept text from a
    // fetched one.
    ASSERT_NE(LanguageManager::GetText("tutorial_1"), english);

    // Going back shows the page with the text it already had, still English; the forward step and
    // the reopening below fetch theirs in Turkish.
    dm->Clicked("back");
    EXPECT_EQ(TextOf("tutorial_1"), english);
    dm->Clicked("next");
    EXPECT_EQ(TextOf("tutorial_2"), LanguageManager::GetText("tutorial_2"));

    dm->Clicked("tutorial_exit");
    dm->Clicked("tutorial");
    EXPECT_EQ(TextOf("tutorial_1"), LanguageManager::GetText("tutorial_1"));
}

TEST_F(Tutorial, SwipesLongerThanAHundredthOfTheWidthTurnThePage) {
    // A width that is a power of two makes the fractions exact.
    device().width = 1024;
    device().height = 2048;
    struct Case {
        const char* name;
        platform::Vec2 begin;
        platform::Vec2 end;
        int page;  // from page index 1
    };
    // 10.24 / 1024 is exactly 0.01, which must not turn the page in either direction. From 600 to
    // 300 is about -0.29 of the width and goes forward; vertical movement does not count.
    const Case cases[] = {
        {"exactly a hundredth to the right", {0, 1024}, {10.24f, 1024}, 1},
        {"exactly a hundredth to the left", {10.24f, 1024}, {0, 1024}, 1},
        {"to the left", {600, 1024}, {300, 1024}, 2},
        {"to the right", {300, 1024}, {600, 1024}, 0},
        {"to the left and down", {600, 900}, {300, 1900}, 2},
        {"straight down", {512, 100}, {512, 1900}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from index 1 leaves a page on both sides, so a turn in either direction is
        // visible.
        Open().Clicked("next");
        Swipe(c.begin, c.end);
        EXPECT_EQ(ShownPages(), std::vector<int>{c.page});
    }
}

TEST_F(Tutorial, SwipeWithoutAHomeScreenDoesNothing) {
    Load("Stats");
    platform::Object& panel = world().CreateObject("panel");
    auto& swipe = panel.AddComponent<manager::TutorialEvent>();
    tw.world.events().Queue({PointerEvent::Type::Move, 0, {600, 0}});
    // The frame handles the queued move, so the hook called next reads the new pointer position.
    tw.Frames(1);
    swipe.OnDragBegin();
    tw.world.events().Queue({PointerEvent::Type::Move, 0, {100, 0}});
    tw.Frames(1);
    swipe.OnDragEnd();
    EXPECT_FALSE(swipe.dm);
    // Positions are kept as fractions of the 720 pixel width: about 0.83 and 0.14, a distance that
    // would turn a page if there were a manager.
    EXPECT_FLOAT_EQ(swipe.firstMousePosX, 600.0f / 720);
    EXPECT_FLOAT_EQ(swipe.lastMousePosX, 100.0f / 720);
}

}  // namespace
