/*
 * Moves, scales and fades an object a little each frame, and destroys it once its time is up.
 */
#include "ui/RisingText.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace ui {

void RisingText::Update() {
    const float dt = world().time().unscaledDeltaTime();
    age_ += dt;
    platform::Object& self = object();
    if (age_ >= seconds) {
        world().Destroy(self);
        return;
    }
    self.localPosition.y += speed * dt;
    // The growth takes the first fifth of the time, 0.18 of the default 0.9 seconds; after that
    // the scale stays at 1.
    const float popped = std::min(1.0f, age_ / (0.2f * seconds));
    const float scale = popScale + (1 - popScale) * popped;
    self.localScale = {scale, scale, 1};
    if (auto* text = self.GetComponent<platform::Text>()) {
        // Full for the first half, then fading out.
        text->color.a = std::clamp(2 * (1 - age_ / seconds), 0.0f, 1.0f);
    }
}

}  // namespace ui
