/*
 * Plays an exported game again on the real game screen and compares its end with the one the file
 * names. The text goes from ReadReplay through ReplayFile into a record, Replay steps the backend
 * until the player has finished or failed, and RunReplay prints the outcome and picks the exit
 * code. A stage that fails hands its reason on as text, and the stages after it do not run.
 */
#include "app/RunReplay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "game/VerifyReplay.h"
#include "manager/GameManager.h"
#include "manager/ReplayFile.h"
#include "manager/ReplayPlayer.h"

namespace app {

namespace {

// Far above the longest game: the player fails a game that stalls long before this.
constexpr long kMaxFrames = 50'000'000;

}  // namespace

// Past a successful open, the paths all run down to the one close at the end, so a new error case
// must set `error` and fall through rather than return.
std::optional<std::string> ReadReplay(const std::string& path, std::string& error) {
    // Not blocking, so that opening a named pipe returns at once; the kind is checked next.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    // Asks the open descriptor, not the path, so the kind and size belong to the file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxReplayBytes) {
        error = "it is larger than " + std::to_string(kMaxReplayBytes) + " bytes";
    } else {
        // The size read is a bound, not a promise: the file may grow while it is read.
        text.emplace();
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A signal came before any byte was read: nothing is lost, so the read is tried again.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = std::strerror(errno);
                text.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            // Checked before appending, so the text never outgrows the limit. A file of exactly
            // 16,777,216 bytes passes; one byte more is refused, and the part already read is
            // dropped.
            if (text->size() + static_cast<std::size_t>(got) > kMaxReplayBytes) {
                error = "it is larger than " + std::to_string(kMaxReplayBytes) + " bytes";
                text.reset();
                break;
            }
            text->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return text;
}

// The player has its turn before each frame, so what it does is in place when the backend steps.
// The loop ends as soon as its status is no longer Playing.
ReplayOutcome Replay(platform::Backend& backend, const manager::GameRecord& record) {
    platform::World& world = backend.world();
    manager::ReplayPlayer player(world, record);
    ReplayOutcome outcome;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        if (player.BeforeFrame(false) != manager::ReplayPlayer::Status::Playing) {
            break;
        }
        backend.Step();
    }
    // After kMaxFrames the player is still Playing and may have no failure to tell; the empty text
    // then becomes "the game does not end".
    if (player.status() != manager::ReplayPlayer::Status::Finished) {
        outcome.failure = player.failure().empty() ? "the game does not end" : player.failure();
        return outcome;
    }
    // Read while the finished game is still on its screen: the score, gold and rows come from its
    // model, not from the record.
    const manager::GameManager& gm = *world.FindObjectOfType<manager::GameManager>();
    outcome.played = true;
    outcome.score = gm.Model().score();
    outcome.gold = gm.Model().goldEarned();
    outcome.board = game::JoinedRows(gm.Model().Rows());
    outcome.checksum = manager::OutcomeChecksum(outcome.score, outcome.gold, outcome.board);
    return outcome;
}

int RunReplay(platform::Backend& backend, const std::string& path, std::ostream& out,
              std::ostream& err) {
    std::string error;
    const std::optional<std::string> text = ReadReplay(path, error);
    if (!text) {
        err << "fourfall: cannot read the replay " << path << ": " << error << "\n";
        return 2;
    }
    std::optional<manager::GameRecord> record = manager::ReplayFile::FromText(*text, error);
    if (!record) {
        err << "fourfall: the replay " << path << " is damaged: " << error << "\n";
        return 2;
    }
    const ReplayOutcome outcome = Replay(backend, *record);
    if (!outcome.played) {
        err << "fourfall: the replay " << path << " is damaged: " << outcome.failure << "\n";
        return 2;
    }
    // Printed before the comparison, so a game that ends otherwise still shows what it came to.
    out << "score " << outcome.score << "\n"
        << "gold " << outcome.gold << "\n"
        << "board\n"
        << outcome.board << "checksum " << outcome.checksum << "\n";
    if (outcome.score != record->score || outcome.gold != record->gold) {
        err << "fourfall: the replay ends with score " << outcome.score << " and gold "
            << outcome.gold << ", not the " << record->score << " and " << record->gold << " that "
            << path << " names\n";
        return 1;
    }
    return 0;
}

}  // namespace app
