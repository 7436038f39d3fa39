#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace manager {

// Shows or hides a widget (image, text, animation graphic, button) through its enabled flag. A
// widget the layout does not provide is skipped.
template <class T>
void SetShown(const platform::Ref<T>& widget, bool shown) {
    if (T* target = widget.get()) {
        target->enabled = shown;
    }
}

// Shows or hides the image of a panel-like object.
inline void SetImageShown(const platform::Ref<platform::Object>& object, bool shown) {
    if (platform::Object* target = object.get()) {
        if (auto* image = target->GetComponent<platform::Image>()) {
            image->enabled = shown;
        }
    }
}

// Shows or hides a button's image, which is what draws it and catches the pointer.
inline void SetButtonImageShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* target = button.get()) {
        if (auto* image = target->object().GetComponent<platform::Image>()) {
            image->enabled = shown;
        }
    }
}

inline void SetText(const platform::Ref<platform::Text>& widget, const std::string& text) {
    if (platform::Text* target = widget.get()) {
        target->SetText(text);
    }
}

}  // namespace manager
