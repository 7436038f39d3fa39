/*
 * Measures a drag between its two ends and asks the current dashboard to turn the page.
 * OnDragBegin must come first, since OnDragEnd subtracts the position it stored.
 */
#include "manager/TutorialEvent.h"

#include "manager/Manager.h"
#include "platform/World.h"

namespace manager {

namespace {
constexpr float kSwipeThreshold = 0.01f;
}

float TutorialEvent::PointerFraction() const {
    return world().events().pointerPosition().x /
           static_cast<float>(world().device().ScreenWidth());
}

void TutorialEvent::OnDragBegin() {
    firstMousePosX = PointerFraction();
}

void TutorialEvent::OnDragEnd() {
    dm = Manager::CurrentAs<DashboardManager>();
    lastMousePosX = PointerFraction();
    const float distance = lastMousePosX - firstMousePosX;
    DashboardManager* dashboard = dm.get();
    if (!dashboard) {
        return;
    }
    // On a 1000-pixel-wide screen, a drag from 600 to 580 gives -0.02 and pages forward.
    if (distance < -kSwipeThreshold) {
        dashboard->NextTutorialPage();
    } else if (distance > kSwipeThreshold) {
        dashboard->PreviousTutorialPage();
    }
}

}  // namespace manager
