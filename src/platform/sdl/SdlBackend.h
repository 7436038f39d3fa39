#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/AppLifecycle.h"
#include "platform/sdl/EventWait.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

struct SdlOptions {
    // Window size in the desktop's units; 0 picks a portrait size that fits the display.
    int width = 0;
    int height = 0;
    // SDL's software renderer instead of the graphics card's.
    bool software = false;
    // No window on screen, for tests; everything is still drawn.
    bool hidden = false;
    // The picture the first frame is drawn on, over the whole canvas, and the others it shows:
    // slow to read (and the backdrop to resize), they are read while the window opens.
    std::string backdrop;
    std::vector<std::string> firstPictures;
};

// SDL falls back to video that shows nothing (its offscreen or dummy driver) when there is no
// display; true for such a `chosen` driver unless SDL_VIDEODRIVER (`asked`) named it.
bool IsUnseenVideoDriver(const std::string& chosen, const char* asked);

// The game in a real window: SDL2 for the window, the renderer, mouse, touch and keys,
// its own mixer on SDL's audio device for sound and SDL_ttf for text. Portrait, resizable and aware
// of high-density screens; F11 toggles full screen.
class SdlBackend : public Backend {
public:
    // Null, with an error logged, when no window can be made.
    static std::unique_ptr<SdlBackend> Create(std::unique_ptr<PreferenceStore> prefs,
                                              const SdlOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    World& world() override { return *world_; }
    // Input, one frame of the world by the real time that passed, drawing, presenting, and a
    // wait for the next frame when the display does not pace us. False once the player quit.
    bool Step() override;
    void Play() override;
    bool Screenshot(const std::string& path) override;

    // Pictures shown so far: frames in which nothing visible changed show none.
    long framesPresented() const { return framesPresented_; }
    SDL_Window* window() const { return window_.get(); }

private:
    // Owns SDL's video part for as long as the backend lives.
    struct VideoSession {
        VideoSession();
        ~VideoSession();
        bool ready = false;
    };

    SdlBackend(std::unique_ptr<VideoSession> video, WindowHandle window, RendererHandle renderer,
               std::unique_ptr<PreferenceStore> prefs, std::shared_ptr<SdlAssetReader> assets,
               SpriteCache::ReadAhead firstPictures);

    // Gathers what the window system has and handles it.
    void PumpEvents();
    // Handles the events already in SDL's queue.
    void HandleQueuedEvents();
    void Handle(const SDL_Event& event);
    void Apply(const InputAction& action);
    void RefreshScreenSize();
    void Quit();
    // Waits until the next frame is due; `presented` tells whether this frame showed a picture.
    void Pace(bool presented);
    void NoteFirstFrame();
    void CheckVsync(Uint64 now, Uint64 frequency);

    std::unique_ptr<VideoSession> video_;
    WindowHandle window_;
    RendererHandle renderer_;
    std::shared_ptr<SdlAssetReader> assets_;
    EventWait eventWait_;
    SdlDevice* device_ = nullptr;
    SdlAudio* audio_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<AppLifecycle> lifecycle_;
    std::unique_ptr<SceneRenderer> scene_;
    InputGeometry geometry_;
    bool vsync_ = false;
    bool quit_ = false;
    // The player's loop runs (Play): a screen at rest may sleep past the frames' beat.
    bool playing_ = false;
    // The wait before this frame asked the window system for events, and none came until it was
    // over.
    bool gathered_ = false;
    Uint64 lastFrame_ = 0;
    Uint64 nextFrame_ = 0;
    int vsyncProbe_ = 0;
    long framesPresented_ = 0;
    Uint64 probeStart_ = 0;
};

}  // namespace platform::sdl
