#pragma once

#include <limits>
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace manager {

// The information screen: the localized headings of the credits.
class InfoManager : public platform::Component {
public:
    platform::Ref<platform::Text> projectManagerText;
    platform::Ref<platform::Text> artText;
    platform::Ref<platform::Text> programmingText;

    void Start() override;
    void Update() override;
    // The headings follow the language, which changes only on a tap.
    float QuietSeconds() const override { return std::numeric_limits<float>::infinity(); }
    void OnApplicationPause(bool paused) override;
};

}  // namespace manager
