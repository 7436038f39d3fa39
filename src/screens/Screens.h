#pragma once

#include <array>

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
// The splash's logo, an animation of its own, and the pictures it draws: with the backdrop, all
// the first frame shows.
inline constexpr const char* kSplashLogo = "logo";
inline constexpr std::array<const char*, 6> kSplashPictures = {
    "logo", "glow", "ball_red", "ball_yellow", "ball_green", "ball_blue"};

// Registers "Dashboard", "Game", "Info", "Stats", "Records" and "Replay" with the world.
void RegisterScreens(platform::World& world);

}  // namespace screens
