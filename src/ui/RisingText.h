#pragma once

#include "platform/Component.h"

namespace ui {

// Carries its object's text up and fades it out, then destroys the object: the points of an
// explosion rising from it. Looks only: it runs on the real clock and nothing waits for it.
class RisingText : public platform::Component {
public:
    float seconds = 0.9f;
    // Canvas units a second.
    float speed = 110;
    // Grows from this scale to 1 over the first part of its time, so that it pops.
    float popScale = 1.35f;

    void Update() override;

private:
    float age_ = 0;
};

}  // namespace ui
