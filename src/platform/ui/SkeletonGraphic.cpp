/*
 * Advances a skeletal animation by the world's scaled frame time.
 */
#include "platform/ui/SkeletonGraphic.h"

#include <limits>

#include "platform/World.h"

namespace platform {

SkeletonGraphic::SkeletonGraphic(std::string skeleton)
    : skeleton_(std::move(skeleton)),
      state_(skeleton_.empty() ? nullptr : SkeletonData::Load(skeleton_)) {}

const std::vector<SkeletonDrawItem>& SkeletonGraphic::DrawItems() const {
    return state_.DrawItems(color);
}

void SkeletonGraphic::Update() {
    state_.Update(world().time().deltaTime());
}

float SkeletonGraphic::QuietSeconds() const {
    const float scale = world().time().timeScale;
    // Turns animation time into real time: a change 2 seconds away at a time scale of 0.5 comes
    // after 4.
    return scale > 0 ? state_.SecondsUntilChange() / scale : std::numeric_limits<float>::infinity();
}

}  // namespace platform
