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

    // The headings in the player's language, now and after each change of it.
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowHeadings();
};

}  // namespace manager
