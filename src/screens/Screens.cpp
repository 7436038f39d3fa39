/*
 * Ties screen names to their builder functions, so that World::LoadScreen can be given a name such
 * as "Game" or "Records".
 */
#include "screens/Screens.h"

namespace screens {

void RegisterScreens(platform::World& world) {
    world.RegisterScreen("Dashboard", BuildDashboard);
    world.RegisterScreen("Game", BuildGame);
    world.RegisterScreen("Info", BuildInfo);
    world.RegisterScreen("Stats", BuildStats);
    world.RegisterScreen("Records", BuildRecords);
    world.RegisterScreen("Replay", BuildReplay);
}

}  // namespace screens
