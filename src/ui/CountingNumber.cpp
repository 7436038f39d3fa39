/*
 * Moves a shown number to a new target over time. CountTo records the start and resets the age;
 * Update then writes a value each frame until the time is up.
 */
#include "ui/CountingNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace ui {

void CountingNumber::CountTo(int target) {
    auto* text = object().GetComponent<platform::Text>();
    if (!text) {
        return;
    }
    int shown = 0;
    const std::string& now = text->text();
    const auto [end, error] = std::from_chars(now.data(), now.data() + now.size(), shown);
    // A text that is not wholly an int, such as "12 pts", starts at the target and so changes
    // without a count.
    from_ = error == std::errc() && end == now.data() + now.size() ? shown : target;
    target_ = target;
    age_ = 0;
    counting_ = from_ != target_;
    if (!counting_) {
        text->SetText(std::to_string(target_));
    }
}

void CountingNumber::Update() {
    if (!counting_) {
        return;
    }
    age_ += world().time().unscaledDeltaTime();
    const float t = std::min(1.0f, age_ / seconds);
    // Quick at first, slowing into the new value.
    const float eased = 1 - (1 - t) * (1 - t);
    // From 100 to 200 at half time, eased is 0.75 and 175 is shown. The difference is taken in
    // double, as that of two ints may not fit an int.
    const double value = from_ + (static_cast<double>(target_) - from_) * eased;
    if (auto* text = object().GetComponent<platform::Text>()) {
        text->SetText(std::to_string(t >= 1 ? target_ : static_cast<int>(std::lround(value))));
    }
    counting_ = t < 1;
}

float CountingNumber::QuietSeconds() const {
    return counting_ ? 0 : std::numeric_limits<float>::infinity();
}

}  // namespace ui
