#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/KeyHandler.h"

namespace manager {

// The way back from the information and statistics screens: their back button calls Return,
// and Escape or the phone's Back key do the same.
class ReturnToDashboard : public platform::Component, public platform::KeyHandler {
public:
    // The screen it goes back to: the home screen, or the screen a deeper one was opened from.
    std::string screen = "Dashboard";

    void Return();
    bool HandleKey(platform::Key key) override;
};

}  // namespace manager
