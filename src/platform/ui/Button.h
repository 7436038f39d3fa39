#pragma once

#include <functional>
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

    void HandlePointerClick() override {
        if (clickable && onClick) {
            onClick(action);
        }
    }
};

}  // namespace platform
