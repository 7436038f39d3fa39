#pragma once

#include <mutex>

#include "server/ReplayVerifier.h"

namespace server {

// Plays the game on the headless game screen, as `fourfall --headless --replay` does. The game
// screen has one world per process, so games are played one at a time.
class HeadlessReplayVerifier : public ReplayVerifier {
public:
    ReplayVerdict Verify(const manager::GameRecord& record) override;

private:
    std::mutex mutex_;
};

}  // namespace server
