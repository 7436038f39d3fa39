#pragma once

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
    void OnApplicationPause(bool paused) override;
};

}  // namespace manager
