#pragma once

#include <string>
#include <vector>

#include "game/Board.h"
#include "platform/PreferenceStore.h"

namespace app {

// The runner's commands that write the store (see README.md):
//   pref-int KEY N, pref-float KEY X   a number under the key
//   pref-string KEY TEXT               the rest of the line under the key
//   pref-delete KEY                    the key gone
//   shape KIND COLOURS                 the kept game's waiting shape
// Each returns an empty text when it worked, else the message.
std::string SetPrefNumber(platform::PreferenceStore& prefs, const std::vector<std::string>& words);
std::string SetPrefString(platform::PreferenceStore& prefs, const std::vector<std::string>& words,
                          const std::string& line);
std::string DeletePref(platform::PreferenceStore& prefs, const std::vector<std::string>& words);
std::string WriteShape(platform::PreferenceStore& prefs, const std::vector<std::string>& words);

// Keeps the game that a board typed in a script shows.
void WriteBoard(platform::PreferenceStore& prefs, const game::Board& board);

}  // namespace app
