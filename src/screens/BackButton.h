#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/World.h"

namespace screens {

// The button at the foot of the menu screens that leads back to the home screen, or to the
// screen named; Escape and the phone's Back key do the same.
void MakeBackButton(platform::World& world, platform::Object& canvas,
                    const std::string& screen = "Dashboard");

}  // namespace screens
