#pragma once

#include <SDL.h>

namespace platform::sdl {

// Sleeps until an event is queued or a time is up, as SDL_WaitEventTimeout does. Where the
// window system delivers its events when asked (X11, Wayland, Windows, macOS), SDL's own wait
// sleeps in the window system until one comes. Where they are handed to SDL from another thread
// instead (Android's touches and lifecycle come from its Java thread), SDL has no such wait and
// looks at its queue every millisecond: a screen at rest would wake the phone a thousand times a
// second. There the wait sleeps on a semaphore that every queued event posts.
class EventWait {
public:
    // `eventsFromAnotherThread`: wait on the semaphore instead of SDL's wait.
    explicit EventWait(bool eventsFromAnotherThread);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // True when the video driver in use hands its events to SDL from another thread.
    static bool DriverQueuesFromAnotherThread();

    // 1 once an event is queued, 0 when `timeoutMs` (more than 0) passed with none.
    int Wait(int timeoutMs);

private:
    static int SDLCALL Queued(void* self, SDL_Event* event);

    // Null where SDL's own wait serves.
    SDL_sem* queued_ = nullptr;
};

}  // namespace platform::sdl
