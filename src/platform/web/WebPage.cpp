#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace platform {

namespace {

// How far a finger slips, in the page's own pixels, before a touch becomes a drag. Pointer
// positions reach the game in the canvas's device pixels, so the page's pixel ratio scales it.
constexpr float kDragThresholdCssPixels = 10;
// A world that will not change for longer than this lets the page rest: the browser schedules
// no frame until the world's next change, an event, or the longest rest is over.
constexpr double kShortestRestSeconds = 1.0 / 30;
// What nothing announces (a save that has reached IndexedDB) is taken in at least this often.
constexpr double kLongestRestSeconds = 1;
// A rest ends this much after the change it waits for, so that the next frame finds it made.
constexpr double kRestSlackMilliseconds = 1;

// SDL numbers its audio devices from 1; the game opens one.
constexpr SDL_AudioDeviceID kAudioDevicesLookedAt = 4;

// Lives as long as the page: the browser calls the frames after main() has gone.
std::unique_ptr<Backend> pageBackend;
bool resting = false;
long restTimer = 0;

void Wake() {
    if (!resting) {
        return;
    }
    resting = false;
    if (restTimer != 0) {
        emscripten_clear_timeout(restTimer);
        restTimer = 0;
    }
    emscripten_resume_main_loop();
}

void WakeOnTimer(void*) {
    restTimer = 0;
    Wake();
}

// Every event SDL queues (touch, mouse, keys, a new size, the page hidden or shown) ends a rest
// at once: the next animation frame takes it in.
int WakeOnEvent(void*, SDL_Event*) {
    Wake();
    return 0;
}

// Stops the browser's frames while the world says nothing will change for a while.
void RestIfQuiet() {
    const double quiet = std::min<double>(pageBackend->world().QuietSeconds(), kLongestRestSeconds);
    if (quiet < kShortestRestSeconds || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        return;
    }
    resting = true;
    emscripten_pause_main_loop();
    restTimer = emscripten_set_timeout(WakeOnTimer, quiet * 1000 + kRestSlackMilliseconds, nullptr);
}

// The browser's audio runs while SDL's device plays and sleeps while it is paused (nothing
// sounds): a running audio context keeps the browser mixing silence, a share of a core.
void FollowTheSound() {
    static int told = -1;
    bool playing = false;
    for (SDL_AudioDeviceID id = 1; id <= kAudioDevicesLookedAt; ++id) {
        playing = playing || SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING;
    }
    if (static_cast<int>(playing) != told) {
        told = playing;
        EM_ASM({ Module.fourfallSoundPlays($0); }, playing);
    }
}

void Frame() {
    static bool firstFrame = true;
    if (!pageBackend->Step()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (firstFrame) {
        firstFrame = false;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
    FollowTheSound();
    RestIfQuiet();
}

// A hidden page is an application in the background, as a phone tells it: the same events take
// the same path (pause hook, store flush, pause menu). The backend handles the background event
// as it is pushed, before the browser may end the page.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* visibility, void*) {
    SDL_Event event{};
    event.type = visibility->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    return EM_FALSE;
}

}  // namespace

void RunInPage(std::unique_ptr<Backend> backend) {
    pageBackend = std::move(backend);
    World& world = pageBackend->world();
    world.prefs().onSaved = [](const PreferenceStore::Values&) {
        EM_ASM(Module.fourfallSaveFiles(););
    };
    world.events().dragThreshold =
        kDragThresholdCssPixels * static_cast<float>(emscripten_get_device_pixel_ratio());
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // 0 frames a second: one frame per animation frame of the browser. Unwinds main().
    emscripten_set_main_loop(Frame, 0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace platform
