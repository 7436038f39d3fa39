#pragma once

#include "platform/Component.h"

namespace ui {

// Shows a number on its object's text widget that counts up (or down) to its target over a
// short moment instead of jumping.
class CountingNumber : public platform::Component {
public:
    // Seconds a count takes, however far it goes.
    float seconds = 0.6f;

    // Counts from the number shown now to `target`.
    void CountTo(int target);
    void Update() override;
    float QuietSeconds() const override;

private:
    int from_ = 0;
    int target_ = 0;
    float age_ = 0;
    bool counting_ = false;
};

}  // namespace ui
