/*
 * Loads the screen named in `screen` on Escape, Back or a Return call, and returns false for other
 * keys.
 */
#include "manager/ReturnToDashboard.h"

#include "platform/World.h"

namespace manager {

void ReturnToDashboard::Return() {
    world().LoadScreen(screen);
}

bool ReturnToDashboard::HandleKey(platform::Key key) {
    if (key != platform::Key::Escape && key != platform::Key::Back) {
        return false;
    }
    Return();
    return true;
}

}  // namespace manager
