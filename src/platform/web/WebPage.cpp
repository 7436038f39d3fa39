#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/Log.h"

namespace platform {

namespace {

// Lives as long as the page: the browser calls the frames after main() has gone.
std::unique_ptr<Backend> pageBackend;

void Frame() {
    static bool firstFrame = true;
    if (!pageBackend->Step()) {
        emscripten_cancel_main_loop();
        pageBackend->world().Quit();
        return;
    }
    if (firstFrame) {
        firstFrame = false;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    pageBackend->world().PauseApplication(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void RunInPage(std::unique_ptr<Backend> backend) {
    pageBackend = std::move(backend);
    World& world = pageBackend->world();
    world.prefs().onSaved = [] { EM_ASM(Module.fourfallSaveFiles();); };
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    Log::Info("Running in the page");
    // 0 frames a second: one frame per animation frame of the browser. Throws to unwind main().
    emscripten_set_main_loop(Frame, 0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace platform
