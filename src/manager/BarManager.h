#pragma once

#include <limits>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace manager {

class GameManager;

// The bar gauge: moves its fill (the object's horizontal scale) towards a target.
class BarManager : public platform::Component {
public:
    platform::Ref<GameManager> gm;
    float targetScale = 0;
    bool shrinking = false;
    bool growing = false;
    float changeSpeed = 2;

    void Set(float targetScale);
    void Update() override;
    float QuietSeconds() const override {
        return shrinking || growing ? 0 : std::numeric_limits<float>::infinity();
    }
};

}  // namespace manager
