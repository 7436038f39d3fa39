/*
 * Shows a text for a set time and then hides it. `left_` holds the state: Show fills it, Update
 * runs it down, and at 0 or less the note counts as hidden.
 */
#include "ui/ShortNote.h"

#include <limits>

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ui {

void ShortNote::Show(const std::string& text) {
    if (auto* widget = object().GetComponent<platform::Text>()) {
        widget->SetText(text);
    }
    SetShown(true);
    // Over whatever was made since, the falling balls included.
    object().SetAsLastSibling();
    // Showing again while a note is up starts the full time anew rather than adding to it.
    left_ = seconds;
}

void ShortNote::SetShown(bool shown) {
    if (auto* widget = object().GetComponent<platform::Text>()) {
        widget->enabled = shown;
    }
    if (auto* backing = object().GetComponent<platform::Image>()) {
        backing->enabled = shown;
    }
}

void ShortNote::Update() {
    if (left_ <= 0) {
        return;
    }
    left_ -= world().time().unscaledDeltaTime();
    if (left_ <= 0) {
        SetShown(false);
    }
}

float ShortNote::QuietSeconds() const {
    return left_ > 0 ? left_ : std::numeric_limits<float>::infinity();
}

}  // namespace ui
