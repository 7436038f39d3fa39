#pragma once

#include <ostream>
#include <string>

namespace app {

// `fourfall --verify FILE`: folds the moves of the game exported to FILE over the model, without
// a screen, and prints its score, gold, board and checksum as `--replay` does. 0 when it ends
// with the score and gold the file names, 1 when it ends otherwise, 2 when the file cannot be
// read or is damaged (its moves do not fit its game).
int RunVerify(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
