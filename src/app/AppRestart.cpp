#include "app/AppRestart.h"

#include "manager/Manager.h"
#include "util/Singleton.h"

namespace app {

void RestartApplication(platform::World& world) {
    world.Quit();
    util::Singleton<manager::Manager>::ResetForNewRun();
    world.LoadScreen("Dashboard");
}

}  // namespace app
