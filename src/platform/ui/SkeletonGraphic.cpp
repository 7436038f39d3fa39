/*
 * Plays a skeletal animation by the frame time and, once the player has been idle long enough,
 * stops it where its loop ends. Update chooses each frame between advancing, finishing the loop
 * and staying held. QuietSeconds reads the same held flag to tell how long the pose will stay
 * unchanged.
 */
#include "platform/ui/SkeletonGraphic.h"

#include <algorithm>
#include <limits>

#include "platform/World.h"

namespace platform {

namespace {
constexpr float kPastTheEndSeconds = 1e-4f;
}  // namespace

SkeletonGraphic::SkeletonGraphic(const std::string& skeleton)
    : state_(skeleton.empty() ? nullptr : SkeletonData::Load(skeleton)) {}

const std::vector<SkeletonDrawItem>& SkeletonGraphic::DrawItems() const {
    return state_.DrawItems(color);
}

bool SkeletonGraphic::PlayerAway() const {
    if (state_.holdAfterSeconds <= 0) {
        return false;
    }
    const World& w = world();
    // A negative last input time counts as 0, so idleness then runs from time zero.
    const double since = w.time().realTime() - std::max(0.0, w.events().lastInputTime());
    return since >= state_.holdAfterSeconds;
}

void SkeletonGraphic::Update() {
    const bool away = PlayerAway();
    // Any input ends the hold, and the animation runs on from the held pose.
    held_ = held_ && away;
    if (held_) {
        return;
    }
    const float seconds = world().time().deltaTime();
    const float loopEnd = away ? state_.SecondsToLoopEnd() : std::numeric_limits<float>::infinity();
    if (loopEnd <= seconds) {
        // The loop ends this frame: its first pose again, held. A hair past the end, so that
        // rounding cannot leave it a hair before.
        state_.Update(loopEnd + kPastTheEndSeconds);
        held_ = true;
        return;
    }
    state_.Update(seconds);
}

float SkeletonGraphic::QuietSeconds() const {
    const float scale = world().time().timeScale;
    if (held_ || scale <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    // Animation seconds become unscaled ones: 1 second at a scale of 0.5 takes 2.
    return state_.SecondsUntilChange() / scale;
}

}  // namespace platform
