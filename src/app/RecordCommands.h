#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/World.h"

namespace app {

// The runner's commands about finished games and the calendar (see README.md):
//   record score=N ended=T [started=T] [gold=N] [daily=0|1] [seed=N] [log=TEXT]
//       adds a finished game to the store and saves it
//   clock T       holds the clock at T (UTC seconds)
// The result of a command of these (empty when it worked, else the message); none for another
// command.
std::optional<std::string> RunRecordCommand(platform::World& world,
                                            const std::vector<std::string>& words);

// Whether the command is one of these, which act before any screen exists.
bool IsRecordCommand(const std::string& command);

}  // namespace app
