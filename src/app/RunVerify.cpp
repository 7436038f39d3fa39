/*
 * Checks an exported game by its text alone: ReadReplay fetches it, VerifyReplay judges it, and
 * the verdict becomes printed lines and an exit code.
 */
#include "app/RunVerify.h"

#include "app/RunReplay.h"
#include "game/VerifyReplay.h"

namespace app {

int RunVerify(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<std::string> text = ReadReplay(path, error);
    if (!text) {
        err << "fourfall: cannot read the replay " << path << ": " << error << "\n";
        return 2;
    }
    const game::Verification verification = game::VerifyReplay(*text);
    // A damaged replay stops before anything goes to `out`; other failures print their result
    // first and then return 1.
    if (verification.status == game::Verification::Status::Damaged) {
        err << "fourfall: the replay " << path << " is damaged: " << verification.reason << "\n";
        return 2;
    }
    out << "score " << verification.score << "\n"
        << "gold " << verification.gold << "\n"
        << "board\n"
        << game::JoinedRows(verification.board) << "checksum " << verification.checksum << "\n";
    if (!verification.ok()) {
        err << "fourfall: " << path << ": " << verification.reason << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
