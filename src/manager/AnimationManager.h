#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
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

    void PlayExplodeAnimation();
    void PlayLogoAnimation();

private:
    void Play(const char* animation, float speed);

    platform::Ref<platform::SkeletonGraphic> graphic_;
};

}  // namespace manager
