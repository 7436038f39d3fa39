#pragma once

#include <SDL.h>

#include <mutex>

#include "platform/World.h"

namespace platform::sdl {

// Pauses the game when the application goes to the background and resumes it when it comes
// back. A phone may stop the process soon after it announces the background, so that
// announcement is served at once from SDL's event filter, on whatever thread delivers it; the
// frame lock keeps it from landing in the middle of a frame.
class AppLifecycle {
public:
    explicit AppLifecycle(World& world) : world_(world) {}
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // Makes SDL hand every event to Filter before queueing it.
    void InstallFilter();
    // Serves what cannot wait for the next frame; false when the event was used up.
    bool Filter(const SDL_Event& event);

    // Each only once in a row: a restored window that was never minimised resumes nothing.
    void Pause();
    void Resume();

    // Held by the backend while it changes the world.
    std::unique_lock<std::recursive_mutex> LockFrame() {
        return std::unique_lock<std::recursive_mutex>(frame_);
    }

private:
    static int SDLCALL FilterCallback(void* self, SDL_Event* event);

    World& world_;
    std::recursive_mutex frame_;
    bool paused_ = false;
    bool filterInstalled_ = false;
};

}  // namespace platform::sdl
