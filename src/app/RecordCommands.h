#pragma once

#include <string>
#include <vector>

#include "platform/World.h"

namespace app {

// The runner's commands about finished games and the calendar (see README.md):
//   record score=N ended=T [started=T] [gold=N] [daily=0|1] [seed=N] [log=TEXT]
//       adds a finished game to the store and saves it
//   clock T       holds the clock at T (UTC seconds)
// Both act before any screen exists. Each returns an empty text when it worked, else the message.
std::string AddRecord(platform::World& world, const std::vector<std::string>& words);
std::string HoldClock(platform::World& world, const std::vector<std::string>& words);

}  // namespace app
