/*
 * Plays a recorded game again and reports what it came to. RunReplay reads the file and has
 * ReplayFile turn its text into a record; Replay then lets a ReplayPlayer act before each backend
 * frame until the game finishes, fails or reaches the frame cap. The score and board are read from
 * the GameManager in the world, not from the record, so RunReplay can hold the two against each
 * other at the end.
 */
#include "app/RunReplay.h"

#include <fstream>
#include <sstream>

#include "conf/Config.h"
#include "manager/GameManager.h"
#include "manager/ReplayFile.h"
#include "manager/ReplayPlayer.h"

namespace app {

namespace {

// Far above the longest game: the player fails a game that stalls long before this.
constexpr long kMaxFrames = 50'000'000;

}  // namespace

ReplayOutcome Replay(platform::Backend& backend, const manager::GameRecord& record) {
    platform::World& world = backend.world();
    manager::ReplayPlayer player(world, record);
    ReplayOutcome outcome;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        // BeforeFrame comes ahead of each Step, and a status other than Playing ends the loop
        // without running another frame.
        if (player.BeforeFrame(false) != manager::ReplayPlayer::Status::Playing) {
            break;
        }
        backend.Step();
    }
    // When the loop runs through kMaxFrames the player may have no failure to name, so an empty
    // text gets a message here.
    if (player.status() != manager::ReplayPlayer::Status::Finished) {
        outcome.failure = player.failure().empty() ? "the game does not end" : player.failure();
        return outcome;
    }
    const manager::GameManager& gm = *world.FindObjectOfType<manager::GameManager>();
    outcome.played = true;
    outcome.score = gm.score;
    outcome.gold = gm.score / conf::Config::GOLD_PER_SCORE;
    outcome.board = manager::BoardRows(gm);
    outcome.checksum = manager::OutcomeChecksum(outcome.score, outcome.gold, outcome.board);
    return outcome;
}

int RunReplay(platform::Backend& backend, const std::string& path, std::ostream& out,
              std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "fourfall: cannot read the replay " << path << "\n";
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<manager::GameRecord> record = manager::ReplayFile::FromText(text.str(), error);
    if (!record) {
        err << "fourfall: the replay " << path << " is damaged: " << error << "\n";
        return 2;
    }
    const ReplayOutcome outcome = Replay(backend, *record);
    if (!outcome.played) {
        err << "fourfall: the replay " << path << " is damaged: " << outcome.failure << "\n";
        return 2;
    }
    // Printed before the comparison, so a replay that ends otherwise still shows its own result
    // when 1 is returned.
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
