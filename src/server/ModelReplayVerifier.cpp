/*
 * Turns the model's verification into a verdict: only Damaged counts as not played, and
 * DailyReplayCheck::Run compares the score and gold.
 */
#include "server/ModelReplayVerifier.h"

#include "game/VerifyReplay.h"

namespace server {

ReplayVerdict ModelReplayVerifier::Verify(const game::GameRecord& record) {
    const game::Verification verification = game::VerifyRecord(record);
    if (verification.status == game::Verification::Status::Damaged) {
        return {false, verification.reason, 0, 0};
    }
    return {true, "", verification.score, verification.gold};
}

}  // namespace server
