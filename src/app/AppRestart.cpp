#include "app/AppRestart.h"

#include "manager/Manager.h"
#include "util/Singleton.h"

namespace app {

void RestartApplication(platform::World& world) {
    world.Quit();
    // A new process knows no finger that was down in the old one.
    world.events() = platform::EventSystem();
    util::Singleton<manager::Manager>::ResetForNewRun();
    world.LoadScreen("Dashboard");
}

}  // namespace app
