#pragma once

#include "platform/World.h"

namespace screens {

// Builders of the four screens.
void BuildDashboard(platform::World& world);
void BuildGame(platform::World& world);
void BuildInfo(platform::World& world);
void BuildStats(platform::World& world);
// The top ten of the finished games, reached from the statistics screen.
void BuildRecords(platform::World& world);
// The game screen playing a finished game back, with its banner.
void BuildReplay(platform::World& world);

// The picture every screen is drawn on, the first frame's slowest to read.
inline constexpr const char* kBackdrop = "background";

// Registers "Dashboard", "Game", "Info", "Stats", "Records" and "Replay" with the world.
void RegisterScreens(platform::World& world);

}  // namespace screens
