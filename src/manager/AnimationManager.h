#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"

namespace manager {

class GameManager;

// Plays a ball's explosion (or the logo) on the skeletal graphic of its object and marks when it
// has completed.
class AnimationManager : public platform::Component {
public:
    platform::Ref<GameManager> gm;
    bool animationComplete = false;

    void Start() override;
    // While a burst plays, the ball's own picture fades under it.
    void Update() override;
    float QuietSeconds() const override;

    void PlayExplodeAnimation();
    void PlayLogoAnimation();

private:
    void Play(const char* animation, float speed);

    platform::Ref<platform::SkeletonGraphic> graphic_;
    // The picture of the ball that bursts, fading while the burst plays.
    platform::Ref<platform::Image> fading_;
};

}  // namespace manager
