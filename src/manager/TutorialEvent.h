#pragma once

#include "manager/DashboardManager.h"
#include "platform/Component.h"
#include "platform/PointerHandlers.h"
#include "platform/Ref.h"

namespace manager {

// Turns a horizontal swipe across the tutorial panel into a page step: to the left pages
// forward, to the right back. Swipes shorter than a hundredth of the screen width do nothing.
class TutorialEvent : public platform::Component,
                      public platform::BeginDragHandler,
                      public platform::DragHandler,
                      public platform::EndDragHandler {
public:
    platform::Ref<DashboardManager> dm;
    // Pointer x at the drag's begin and end, as fractions of the screen width.
    float firstMousePosX = 0;
    float lastMousePosX = 0;

    void OnDragBegin();
    void OnDragEnd();

    void HandleBeginDrag() override { OnDragBegin(); }
    // Only the two ends of the swipe count, but the panel must take the drag to receive them.
    void HandleDrag() override {}
    void HandleEndDrag() override { OnDragEnd(); }

private:
    float PointerFraction() const;
};

}  // namespace manager
