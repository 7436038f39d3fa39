#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace platform {

// Sends its action text to `onClick` when clicked while clickable. It catches the pointer
// through the image on its object, so a hidden button does nothing.
class Button : public Component, public PointerClickHandler {
public:
    bool clickable = true;
    std::string action;
    std::function<void(const std::string&)> onClick;
    // Told of a click while the button is not clickable, so that the screen can say why.
    std::function<void(const std::string&)> onRefusedClick;
    // Whether the button is drawn dimmed. Unset, it follows clickability; set, it alone decides,
    // so that a control that waits a moment keeps its look.
    std::optional<bool> dimmed;

    bool LooksDimmed() const { return dimmed.value_or(!clickable); }

    void HandlePointerClick() override {
        if (clickable && onClick) {
            onClick(action);
        } else if (!clickable && onRefusedClick) {
            onRefusedClick(action);
        }
    }
};

}  // namespace platform
