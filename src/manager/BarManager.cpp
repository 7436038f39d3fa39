/*
 * Moves the gauge's fill towards a target at a steady speed. Set picks the target and direction by
 * comparing with the current fill, and Update takes one step a frame until the target is passed.
 */
#include "manager/BarManager.h"

#include <algorithm>

#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace manager {

void BarManager::Set(float target) {
    const float fill = object().localScale.x;
    if (target > fill) {
        targetScale = std::max(target, 0.0f);
        growing = true;
    } else if (target < fill) {
        // A negative target is raised to 0, since a negative scale would mirror the gauge.
        targetScale = std::max(target, 0.0f);
        shrinking = true;
    } else {
        shrinking = false;
        growing = false;
    }
}

void BarManager::Update() {
    // Found once: the game screen's controller outlives its gauge.
    if (!gm) {
        gm = Manager::CurrentAs<GameManager>();
    }
    float& fill = object().localScale.x;
    const float step = changeSpeed * world().time().deltaTime();
    if (shrinking) {
        float x = fill - step;
        if (x < targetScale) {
            shrinking = false;
            x = targetScale;
        }
        fill = x;
    } else if (growing) {
        float x = fill + step;
        // With fill 0.4, target 0.5 and step 0.2, x is 0.6 and is cut back to 0.5. Landing exactly
        // on the target ends the growth one frame later.
        if (x > targetScale) {
            growing = false;
            if (gm) {
                gm->isBarFull = false;
            }
            x = targetScale;
        }
        fill = x;
    }
}

}  // namespace manager
