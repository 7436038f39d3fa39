#pragma once

#include "server/ReplayVerifier.h"

namespace server {

// Folds the game's moves over the model (game::VerifyRecord): no screen, no shared state, so
// every thread verifies at once.
class ModelReplayVerifier : public ReplayVerifier {
public:
    ReplayVerdict Verify(const game::GameRecord& record) override;
};

}  // namespace server
