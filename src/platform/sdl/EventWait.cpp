#include "platform/sdl/EventWait.h"

#include <cstring>
#include <utility>

namespace platform::sdl {

namespace {
// Whether an event other than SDL's end-of-poll marker is queued.
bool EventQueued() {
    constexpr std::pair<Uint32, Uint32> kAllButTheMarker[] = {
        {SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1}, {SDL_POLLSENTINEL + 1, SDL_LASTEVENT}};
    SDL_Event event;
    for (const auto& [first, last] : kAllButTheMarker) {
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, first, last) > 0) {
            return true;
        }
    }
    return false;
}
}  // namespace

EventWait::EventWait(bool eventsFromAnotherThread) {
    if (eventsFromAnotherThread) {
        queued_ = SDL_CreateSemaphore(0);
    }
    if (queued_) {
        SDL_AddEventWatch(&EventWait::Queued, this);
    }
}

EventWait::~EventWait() {
    if (queued_) {
        SDL_DelEventWatch(&EventWait::Queued, this);
        SDL_DestroySemaphore(queued_);
    }
}

bool EventWait::DriverQueuesFromAnotherThread() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "Android") == 0;
}

int SDLCALL EventWait::Queued(void* self, SDL_Event* /*event*/) {
    SDL_sem* queued = static_cast<EventWait*>(self)->queued_;
    if (SDL_SemValue(queued) == 0) {  // one post wakes the wait; more would only wake it again
        SDL_SemPost(queued);
    }
    return 1;
}

int EventWait::Wait(int timeoutMs) {
    if (!queued_) {
        return SDL_WaitEventTimeout(nullptr, timeoutMs);
    }
    // Posts for events already handled go first; one queued from now on posts again.
    while (SDL_SemTryWait(queued_) == 0) {
    }
    SDL_PumpEvents();  // Android's pump is where SDL serves a pause or a resume
    if (EventQueued()) {
        return 1;
    }
    SDL_SemWaitTimeout(queued_, static_cast<Uint32>(timeoutMs));
    SDL_PumpEvents();
    return EventQueued() ? 1 : 0;
}

}  // namespace platform::sdl
