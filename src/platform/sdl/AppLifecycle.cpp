/*
 * Turns SDL's application events into pauses and saves of the world. The paused flag changes under
 * the frame lock, together with the call that tells the world.
 */
#include "platform/sdl/AppLifecycle.h"

namespace platform::sdl {

AppLifecycle::~AppLifecycle() {
    // SDL holds a raw pointer to this object, so the filter has to go first.
    if (filterInstalled_) {
        SDL_SetEventFilter(nullptr, nullptr);
    }
}

void AppLifecycle::InstallFilter() {
    SDL_SetEventFilter(&AppLifecycle::FilterCallback, this);
    filterInstalled_ = true;
}

int SDLCALL AppLifecycle::FilterCallback(void* self, SDL_Event* event) {
    return static_cast<AppLifecycle*>(self)->Filter(*event) ? 1 : 0;
}

bool AppLifecycle::Filter(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            // Pausing saves the store: the game's state is safe before the system may end us.
            Pause();
            return false;
        case SDL_APP_TERMINATING: {
            auto lock = LockFrame();
            // Waits for the save, as the process may end once the filter returns.
            world_.prefs().SaveAndWait();
            return true;
        }
        default:
            return true;
    }
}

void AppLifecycle::Pause() {
    // The lock is recursive, so a thread already inside a frame can pause without deadlock.
    auto lock = LockFrame();
    if (!paused_) {
        paused_ = true;
        world_.PauseApplication(true);
    }
}

void AppLifecycle::Resume() {
    auto lock = LockFrame();
    if (paused_) {
        paused_ = false;
        world_.PauseApplication(false);
    }
}

}  // namespace platform::sdl
