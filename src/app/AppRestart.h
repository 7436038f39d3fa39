#pragma once

#include "platform/World.h"

namespace app {

// The application closed (as the system ends it in the background) and started again in the
// same world: every object goes, the store is saved, and the home screen comes up as at a
// start.
void RestartApplication(platform::World& world);

}  // namespace app
