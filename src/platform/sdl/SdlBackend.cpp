#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Log.h"
#include "platform/sdl/PictureFile.h"

namespace platform::sdl {

namespace {

// A portrait window that fits a 1080p desktop with its task bar.
constexpr int kDefaultWidth = 450;
constexpr int kDefaultHeight = 900;
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 360;
constexpr int kDefaultFrameRate = 60;
// The longest a screen at rest sleeps without input: what nothing announces (a save that has
// reached the disk) is taken in at least this often.
constexpr double kLongestRestSeconds = 1;
// A sleep ends this much after the change it waits for, so that the next frame finds it made.
constexpr double kRestSlackSeconds = 0.001;
#ifdef __EMSCRIPTEN__
constexpr bool kKeysLeaveTheGame = false;  // a page has nothing to go back to
#else
constexpr bool kKeysLeaveTheGame = true;
#endif
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
constexpr bool kFillsScreen = true;
#else
constexpr bool kFillsScreen = false;
#endif

// Some drivers promise vsync and do not keep it (no compositor, a hidden window): presents that
// come faster than the fastest display's refresh show it over the first frames.
constexpr int kVsyncProbeFrames = 30;
constexpr double kFastestDisplaySeconds = 1.0 / 240;

// The window's own icon, for the task bar and the window switcher (a phone and a page show the
// app's own).
void ShowWindowIcon(SDL_Window* window, const SdlAssetReader& assets) {
    if (kFillsScreen) {
        return;
    }
    std::string problem;
    SDL_RWops* file = assets.Open("sprites/window_icon.png", problem);
    const SurfaceHandle icon = file ? ReadPicture(file, problem) : nullptr;
    if (!icon) {
        Log::Warning("The window shows no icon: sprites/window_icon.png " + problem);
        return;
    }
    SDL_SetWindowIcon(window, icon.get());
}

#ifdef __GLIBC__
// Half glibc's own starting threshold: the small pictures and texts (64 to 128 kB) come and go
// with the screens, and left holes in the heap between what stays.
constexpr int kOwnMappingBytes = 64 * 1024;
constexpr int kKeptFreeBytes = 1024 * 1024;
#endif

void WriteToSdlLog(LogLevel level, const std::string& text) {
    if (!Log::ShownOnTerminal(level)) {
        return;
    }
    switch (level) {
        case LogLevel::Debug:
        case LogLevel::Info:
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
        case LogLevel::Warning:
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
        case LogLevel::Error:
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
    }
}

std::string AssetFolder() {
#ifdef __ANDROID__
    return "";  // the APK's assets
#else
    return Assets::DefaultFolder();
#endif
}

// The default window keeps the canvas's shape and fits the display it opens on.
void DefaultWindowSize(int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        usable.h < kDefaultHeight + kDefaultHeight / 10) {
        height = std::max(kMinimumHeight, usable.h * 9 / 10);
        width = height / 2;
    }
}

}  // namespace

bool IsUnseenVideoDriver(const std::string& chosen, const char* asked) {
    const bool unseen = chosen == "offscreen" || chosen == "dummy";
    return unseen && !(asked && SDL_strcasecmp(asked, chosen.c_str()) == 0);
}

SdlBackend::VideoSession::VideoSession() {
    ready = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

SdlBackend::VideoSession::~VideoSession() {
    if (ready) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    SDL_Quit();
}

std::unique_ptr<SdlBackend> SdlBackend::Create(std::unique_ptr<PreferenceStore> prefs,
                                               const SdlOptions& options) {
#ifdef __GLIBC__
    // Pictures are decoded, resized and typeset in buffers of megabytes that live a moment. Once
    // one is freed, glibc would raise its threshold for memory mapped on its own to that size and
    // serve the next ones from its heap, which keeps them after they are freed: megabytes the
    // game no longer uses. A fixed threshold gives each such buffer back when it is freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    // That fixes the heap's trim threshold as well, at that size: the buffers below the mapping
    // threshold that each drawn frame takes and frees would give the top of the heap back and map
    // it again, page by page, many times a second. Up to a megabyte stays for the next frame.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    // Each thread that allocates (the pictures read on the side, the sound, the store's writer)
    // would get a heap of its own that keeps what it once held; they allocate little and seldom,
    // and share the one heap at no cost worth counting.
    mallopt(M_ARENA_MAX, 1);
#endif
    Log::SetSink(WriteToSdlLog);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // Touch and mouse each have their own events; neither is made up from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    auto assets = std::make_shared<SdlAssetReader>(AssetFolder());
    // The backdrop covers the canvas, in a window that most often opens at the size it asks for;
    // if it opens at another, the backdrop is resized again as it is drawn.
    const Vec2 canvas = World::CanvasSizeOn(
        static_cast<float>(options.width > 0 ? options.width : kDefaultWidth),
        static_cast<float>(options.height > 0 ? options.height : kDefaultHeight));
    std::vector<SpriteCache::FirstPicture> pictures;
    if (!options.backdrop.empty()) {
        pictures.push_back({options.backdrop, static_cast<int>(canvas.x + 0.5f),
                            static_cast<int>(canvas.y + 0.5f)});
    }
    for (const std::string& name : options.firstPictures) {
        pictures.push_back({name});
    }
    SpriteCache::ReadAhead firstPictures = SpriteCache::StartReading(*assets, pictures);
    auto video = std::make_unique<VideoSession>();
    if (!video->ready) {
        Log::Error(std::string("No window: SDL could not start its video (") + SDL_GetError() +
                   "); --headless runs without one");
        return nullptr;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && IsUnseenVideoDriver(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        Log::Error(std::string("No window: there is no display, and SDL's ") + driver +
                   " video would show nothing; --headless runs without one (or set "
                   "SDL_VIDEODRIVER=" +
                   driver + " to draw off screen anyway)");
        return nullptr;
    }
    int width = options.width;
    int height = options.height;
    if (width <= 0 || height <= 0) {
        DefaultWindowSize(width, height);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN;
#endif
    WindowHandle window(SDL_CreateWindow("Fourfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         width, height, flags));
    if (!window) {
        Log::Error(std::string("No window could be made: ") + SDL_GetError() +
                   "; --headless runs without one");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), kMinimumWidth, kMinimumHeight);

    RendererHandle renderer;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = options.software || (driver && SDL_strcmp(driver, "software") == 0);
    if (!software) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) {
            Log::Info(std::string("No hardware renderer (") + SDL_GetError() +
                      "); drawing in software");
        }
    }
    if (!renderer) {
        // Straight to the window system: SDL would otherwise show the software picture through
        // OpenGL, which without a graphics card is itself emulated in software.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Log::Error(std::string("Nothing can be drawn in the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(video), std::move(window),
                                                      std::move(renderer), std::move(prefs),
                                                      std::move(assets), std::move(firstPictures)));
}

SdlBackend::SdlBackend(std::unique_ptr<VideoSession> video, WindowHandle window,
                       RendererHandle renderer, std::unique_ptr<PreferenceStore> prefs,
                       std::shared_ptr<SdlAssetReader> assets, SpriteCache::ReadAhead firstPictures)
    : video_(std::move(video)),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      assets_(std::move(assets)),
      eventWait_(EventWait::DriverQueuesFromAnotherThread()) {
    Assets::SetReader(assets_);
    ShowWindowIcon(window_.get(), *assets_);
    auto device = std::make_unique<SdlDevice>(window_.get());
    device_ = device.get();
    auto audio = std::make_unique<SdlAudio>(*assets_);
    audio_ = audio.get();
    world_ = std::make_unique<World>(std::move(prefs), std::move(device), std::move(audio));
    lifecycle_ = std::make_unique<AppLifecycle>(*world_);
    lifecycle_->InstallFilter();
    scene_ = std::make_unique<SceneRenderer>(renderer_.get(), *assets_, std::move(firstPictures));
    // A phone's screen is the game's whole: no bars there. A desktop window keeps them, around a
    // canvas of the game's own shape.
    scene_->fillsScreen = kFillsScreen;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // SDL's software renderer reports vsync but never waits for the display.
    vsync_ =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    RefreshScreenSize();
    Log::Info(std::string("Drawing with the ") + (info.name ? info.name : "unknown") +
              " renderer at " + std::to_string(geometry_.pixelWidth) + "x" +
              std::to_string(geometry_.pixelHeight) +
              (vsync_ ? ", paced by the display" : ", paced by the clock"));
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::Step() {
    if (quit_) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float elapsed =
        lastFrame_ == 0 ? 0.0f
                        : static_cast<float>(static_cast<double>(now - lastFrame_) /
                                             static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrame_ = now;
    bool presenting = false;
    {
        auto lock = lifecycle_->LockFrame();
        scene_->AfterPresent();
        PumpEvents();
        if (quit_) {
            Quit();
            return false;
        }
        RefreshScreenSize();
        world_->Frame(elapsed);
        presenting = scene_->Prepare(*world_);
        if (presenting) {
            scene_->Render();
        }
    }
    if (presenting) {
        scene_->BeforePresent();
        SDL_RenderPresent(renderer_.get());
        NoteFirstFrame();
        ++framesPresented_;
    }
    Pace(presenting);
    return true;
}

void SdlBackend::Play() {
    playing_ = true;
    while (Step()) {
    }
    playing_ = false;
}

void SdlBackend::NoteFirstFrame() {
    if (framesPresented_ == 0) {
        Log::Info("First frame shown, " + std::to_string(SDL_GetTicks()) +
                  " ms after the video started");
        // Opening the sound device and decoding the clips waits until the player sees the game.
        audio_->Open();
    }
}

void SdlBackend::PumpEvents() {
    // One trip to the window system a frame: each poll on an empty queue would ask it again. None
    // when the wait for this frame has just made one and then found nothing coming.
    if (!gathered_) {
        SDL_PumpEvents();
    }
    gathered_ = false;
    HandleQueuedEvents();
}

void SdlBackend::HandleQueuedEvents() {
    // Taken without a poll: a poll stops at the marker SDL queues after the events a wait
    // gathered, and would hold back the events behind it for a frame. A peek passes over it and
    // leaves it where it is: while it is queued, the next wait skips one of its two trips to the
    // window system.
    constexpr std::pair<Uint32, Uint32> kAllButTheMarker[] = {
        {SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1}, {SDL_POLLSENTINEL + 1, SDL_LASTEVENT}};
    SDL_Event event;
    for (const auto& [first, last] : kAllButTheMarker) {
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, first, last) > 0) {
            Handle(event);
        }
    }
}

void SdlBackend::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        RefreshScreenSize();
    }
    const bool shownAgain =
        event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SHOWN ||
                                          event.window.event == SDL_WINDOWEVENT_RESTORED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
    if (shownAgain || event.type == SDL_RENDER_TARGETS_RESET ||
        event.type == SDL_RENDER_DEVICE_RESET) {
        // The window system may have lost the picture: it is drawn again whether or not the
        // scene changed.
        scene_->Invalidate();
    }
    Apply(TranslateEvent(event, geometry_));
}

void SdlBackend::Apply(const InputAction& action) {
    switch (action.kind) {
        case InputAction::Kind::None:
            break;
        case InputAction::Kind::Pointer:
            world_->events().Queue(action.pointer);
            break;
        case InputAction::Kind::Key:
            // Escape and the phone's back button leave the game unless a screen uses them.
            if (!world_->PressKey(action.key) && kKeysLeaveTheGame &&
                (action.key == Key::Escape || action.key == Key::Back)) {
                quit_ = true;
            }
            break;
        case InputAction::Kind::ToggleFullscreen: {
            const bool fullscreen =
                (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            RefreshScreenSize();
            break;
        }
        case InputAction::Kind::Pause:
            lifecycle_->Pause();
            break;
        case InputAction::Kind::Resume:
            lifecycle_->Resume();
            break;
        case InputAction::Kind::Quit:
            quit_ = true;
            break;
    }
}

void SdlBackend::RefreshScreenSize() {
    SDL_GetWindowSize(window_.get(), &geometry_.windowWidth, &geometry_.windowHeight);
    if (SDL_GetRendererOutputSize(renderer_.get(), &geometry_.pixelWidth, &geometry_.pixelHeight) !=
        0) {
        geometry_.pixelWidth = geometry_.windowWidth;
        geometry_.pixelHeight = geometry_.windowHeight;
    }
    device_->SetScreenSize(geometry_.pixelWidth, geometry_.pixelHeight);
}

void SdlBackend::Quit() {
    // The player leaves the application: as a phone's system does before it ends one, the game
    // hears first that it goes to the background (the next start plays the splash again, a game
    // in progress is kept as for a trip away). Then the store is flushed and the manager goes
    // down with every other object.
    lifecycle_->Pause();
    world_->Quit();
}

void SdlBackend::Pace(bool presented) {
#ifdef __EMSCRIPTEN__
    (void)presented;
    return;  // a page's frames come from the browser; a wait here would block the page
#endif
    const bool offScreen =
        (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (presented && vsync_ && !offScreen) {
        CheckVsync(now, frequency);
        nextFrame_ = now;
        return;
    }
    const int rate =
        world_->time().targetFrameRate > 0 ? world_->time().targetFrameRate : kDefaultFrameRate;
    const Uint64 period = frequency / static_cast<Uint64>(rate);
    // Frames keep to a steady beat; a frame that ran late starts the beat again.
    nextFrame_ += period;
    if (nextFrame_ <= now) {
        nextFrame_ = now;
        return;
    }
    if (presented) {
        SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency));
        return;
    }
    // Nothing moves: the game's rules still count 1/60 s frames (the splash), but between them
    // the process sleeps until an event comes, and takes it in at once, or the next frame is due.
    // Where nothing will change for longer (the character breathes between two poses, or nothing
    // moves at all), the player's screen sleeps until it does.
    Uint64 until = nextFrame_;
    if (playing_) {
        const double quiet = std::min<double>(world_->QuietSeconds(), kLongestRestSeconds);
        if (quiet * static_cast<double>(frequency) > static_cast<double>(period)) {
            until = now + static_cast<Uint64>((quiet + kRestSlackSeconds) *
                                              static_cast<double>(frequency));
        }
    }
    for (Uint64 at = now; at < until && !quit_; at = SDL_GetPerformanceCounter()) {
        const auto wait = static_cast<int>((until - at) * 1000 / frequency);
        if (wait <= 0) {
            break;
        }
        if (eventWait_.Wait(wait) == 0) {
            gathered_ = true;
            break;
        }
        auto lock = lifecycle_->LockFrame();
        HandleQueuedEvents();  // the wait has just gathered them
        if (quit_) {
            Quit();  // as Step would: the store is flushed before the next Step says no
        }
        // What came may change the screen: the next frame keeps the beat again.
        until = std::min(until, nextFrame_);
    }
    nextFrame_ = until;  // the beat goes on from the end of a long sleep
}

void SdlBackend::CheckVsync(Uint64 now, Uint64 frequency) {
    if (vsyncProbe_ >= kVsyncProbeFrames) {
        return;
    }
    if (vsyncProbe_++ == 0) {
        probeStart_ = now;
        return;
    }
    if (vsyncProbe_ == kVsyncProbeFrames &&
        static_cast<double>(now - probeStart_) / static_cast<double>(frequency) <
            (kVsyncProbeFrames - 1) * kFastestDisplaySeconds) {
        vsync_ = false;
        Log::Info("The display does not pace the frames; pacing by the clock");
    }
}

bool SdlBackend::Screenshot(const std::string& path) {
    auto lock = lifecycle_->LockFrame();
    scene_->Invalidate();  // the picture shown may be gone from the buffer that is read
    scene_->Draw(*world_);
    const int width = geometry_.pixelWidth;
    const int height = geometry_.pixelHeight;
    SurfaceHandle picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    const bool read =
        picture && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                        picture->pixels, picture->pitch) == 0;
    std::string problem;
    if (!read || !WritePng(*picture, path, problem)) {
        Log::Error("Cannot write the screenshot '" + path +
                   "': " + (read ? problem : SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace platform::sdl
