#pragma once

#include "platform/World.h"

namespace screens {

// Builders of the four screens.
void BuildDashboard(platform::World& world);
void BuildGame(platform::World& world);
void BuildInfo(platform::World& world);
void BuildStats(platform::World& world);

// Registers "Dashboard", "Game", "Info" and "Stats" with the world.
void RegisterScreens(platform::World& world);

}  // namespace screens
