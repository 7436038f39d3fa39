/*
 * Checks the lifetime of the Manager singleton and its hold on the current screen's controller.
 * Instance() either makes a manager that survives screen loads or adopts one already placed on the
 * screen, which goes with that screen; after quitting it gives null. The fixture clears the
 * singleton's static state before registering the screens, and tests then load a screen and run a
 * frame before they look at the result. Log captures are part of the checks, since the singleton
 * reports adoption, duplicates and requests after quitting there.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "manager/DashboardManager.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace manager {

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() {
        // The singleton's state is static and outlasts the world of a test. Without this, the quit
        // in one test would leave later ones with a null Instance().
        util::Singleton<Manager>::ResetForNewRun();
        screens::RegisterScreens(tw.world);
    }
    int ManagerObjects() {
        // Counts objects in the world instead of asking Instance(), which could itself create or
        // adopt a manager and change the number.
        int count = 0;
        tw.world.ForEachObject(
            [&](platform::Object& object) { count += object.GetComponent<Manager>() != nullptr; });
        return count;
    }
    // The flag says whether the game is shown, in spite of the method's name: false stops time and
    // true starts it.
    static void HideGame(Manager& manager, bool shown) { manager.OnHideGame(shown); }

    TestWorld tw;
};

TEST_F(ManagerTest, FirstRequestMakesOneKeptManagerAndLaterOnesAreSilent) {
    platform::LogCapture log;
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) manager::Manager");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(log.lines().empty());

    // Screen loads keep it; each screen with a controller logs "Creation" again.
    tw.world.LoadScreen("Dashboard");
    tw.Frames(1);
    tw.world.LoadScreen("Dashboard");
    tw.Frames(1);
    // The same pointer and a count of one together show that the two loads neither replaced the
    // manager nor added a second.
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(ManagerObjects(), 1);
    EXPECT_EQ(log.Count("Creation"), 2);
}

TEST_F(ManagerTest, AfterQuitEveryRequestWarnsAndGivesNone) {
    Manager::Instance();
    tw.world.Quit();
    // Started after the quit, so that the warnings of the two requests are the first lines
    // captured and lines()[0] is one of them.
    platform::LogCapture log;
    const std::string warning =
        "[Singleton] Instance 'manager::Manager' already destroyed on application quit. Won't "
        "create again - returning null.";
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(log.Count(warning), 2);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
}

TEST_F(ManagerTest, AManagerPlacedOnTheScreenIsAdoptedAndNotKept) {
    tw.world.RegisterScreen("WithManager", [](platform::World& world) {
        world.CreateObject("Placed manager").AddComponent<Manager>();
    });
    tw.world.LoadScreen("WithManager");
    tw.Frames(1);
    platform::LogCapture log;
    Manager* adopted = Manager::Instance();
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->object().name(), "Placed manager");
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Placed manager"));
    tw.world.LoadScreen("Info");
    tw.Frames(1);
    // Adoption does not make the object persistent: loading another screen destroys it like any
    // other object there.
    EXPECT_EQ(ManagerObjects(), 0) << "the adopted manager went with its screen";
}

TEST_F(ManagerTest, TwoManagersOnTheScreenAreAnErrorAndNothingIsMade) {
    tw.world.RegisterScreen("TwoManagers", [](platform::World& world) {
        world.CreateObject("one").AddComponent<Manager>();
        world.CreateObject("two").AddComponent<Manager>();
    });
    tw.world.LoadScreen("TwoManagers");
    tw.Frames(1);
    platform::LogCapture log;
    Manager* found = Manager::Instance();
    ASSERT_NE(found, nullptr);
    // The duplicate is reported, but the caller still gets a usable manager, the first one
    // created, and both objects stay in the world.
    EXPECT_EQ(found->object().name(), "one");
    EXPECT_TRUE(
        log.Contains("[Singleton] Something went really wrong  - there should never be "
                     "more than 1 singleton! Reopenning the scene might fix it."));
    EXPECT_EQ(ManagerObjects(), 2);
}

TEST_F(ManagerTest, HidingTheGameStopsTimeAndShowingItRestartsIt) {
    Manager& manager = *Manager::Instance();
    // A scale other than 1 shows that the earlier value is not restored: 0.5 goes to 0 on hiding
    // and to 1 on showing.
    tw.world.time().timeScale = 0.5f;
    HideGame(manager, false);
    EXPECT_EQ(tw.world.time().timeScale, 0);
    HideGame(manager, true);
    EXPECT_EQ(tw.world.time().timeScale, 1);
}

TEST_F(ManagerTest, InfoAndStatsLeaveTheLastControllerCurrent) {
    tw.world.LoadScreen("Game");
    tw.Frames(1);
    // Used just while the Game screen is loaded; the controller is destroyed with it, so the
    // pointer must not be followed after the next load.
    Scene* game = Manager::Instance()->CurrentManager();
    EXPECT_NE(dynamic_cast<GameManager*>(game), nullptr);
    EXPECT_EQ(Manager::CurrentAs<DashboardManager>(), nullptr)
        << "a controller of another type reads as none";
    tw.world.LoadScreen("Stats");
    tw.Frames(1);
    // The game's controller is gone with its screen, and the statistics screen, which has no
    // controller of that kind, has not replaced it.
    EXPECT_EQ(Manager::CurrentAs<GameManager>(), nullptr);
    // Null, not a dangling pointer, even though no new controller took the place of the old one.
    EXPECT_EQ(Manager::Instance()->CurrentManager(), nullptr);
}

}  // namespace manager
