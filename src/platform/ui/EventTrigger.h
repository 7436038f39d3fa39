#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace platform {

// Binds the pointer notifications of its object to functions, as a screen's set-up data wires a
// touch area to its handler.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> onBeginDrag;
    std::function<void()> onDrag;
    std::function<void()> onEndDrag;

    void HandlePointerDown() override { Call(onPointerDown); }
    void HandlePointerUp() override { Call(onPointerUp); }
    void HandleBeginDrag() override { Call(onBeginDrag); }
    void HandleDrag() override { Call(onDrag); }
    void HandleEndDrag() override { Call(onEndDrag); }

private:
    static void Call(const std::function<void()>& action) {
        if (action) {
            action();
        }
    }
};

}  // namespace platform
