#pragma once

#include "platform/Object.h"
#include "platform/World.h"

namespace screens {

// The button at the foot of the information and statistics screens that leads back to the home
// screen; Escape and the phone's Back key do the same.
void MakeBackButton(platform::World& world, platform::Object& canvas);

}  // namespace screens
