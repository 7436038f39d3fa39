#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace platform {

namespace {

// How far a finger slips, in the page's own pixels, before a touch becomes a drag. Pointer
// positions reach the game in the canvas's device pixels, so the page's pixel ratio scales it.
constexpr float kDragThresholdCssPixels = 10;

// Lives as long as the page: the browser calls the frames after main() has gone.
std::unique_ptr<Backend> pageBackend;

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
    // 0 frames a second: one frame per animation frame of the browser. Unwinds main().
    emscripten_set_main_loop(Frame, 0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace platform
