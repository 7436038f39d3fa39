#pragma once

#include <string>
#include <vector>

#include "platform/AnimationState.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SkeletonPose.h"

namespace platform {

// A skeletal animation drawn on the canvas, tinted by `color`. It plays by the scaled frame
// time, so a time scale of 0 freezes it; the inherited `enabled` flag shows or hides it (a hidden
// graphic does not advance either).
class SkeletonGraphic : public Component {
public:
    explicit SkeletonGraphic(const std::string& skeleton = "");

    AnimationState& state() { return state_; }
    Color color;

    void Update() override;
    float QuietSeconds() const override;
    // The attachments of the current pose, in drawing order, already tinted by `color`.
    const std::vector<SkeletonDrawItem>& DrawItems() const;

private:
    // The player has not touched the screen for the state's holdAfterSeconds.
    bool PlayerAway() const;

    // The loop ended while the player was away: the pose holds until the next touch.
    bool held_ = false;
    AnimationState state_;
};

}  // namespace platform
