#include "ui/ShortNote.h"

#include <limits>

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace ui {

void ShortNote::Show(const std::string& text) {
    if (auto* widget = object().GetComponent<platform::Text>()) {
        widget->SetText(text);
        widget->enabled = true;
    }
    left_ = seconds;
}

void ShortNote::Update() {
    if (left_ <= 0) {
        return;
    }
    left_ -= world().time().unscaledDeltaTime();
    if (left_ <= 0) {
        if (auto* widget = object().GetComponent<platform::Text>()) {
            widget->enabled = false;
        }
    }
}

float ShortNote::QuietSeconds() const {
    return left_ > 0 ? left_ : std::numeric_limits<float>::infinity();
}

}  // namespace ui
