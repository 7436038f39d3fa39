// The SDL backend in a real window (run under Xvfb): resizing, letterboxing, the pointer's way from
// SDL's events to the right object, and quitting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "platform/PreferenceStoreFactory.h"
#include "platform/sdl/PictureFile.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Image.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

namespace {

using platform::Color;
using platform::Vec2;
using platform::sdl::ReadPicture;
using platform::sdl::SdlBackend;
using platform::sdl::SurfaceHandle;

// Sits on an object beside its image and tells the test how often a click was delivered there.
struct ClickCounter : platform::Component, platform::PointerClickHandler {
    int clicks = 0;
    void HandlePointerClick() override { ++clicks; }
};

// Turns its image white when clicked: a change the player sees.
struct ClickLight : platform::Component, platform::PointerClickHandler {
    int clicks = 0;
    void HandlePointerClick() override {
        ++clicks;
        object().GetComponent<platform::Image>()->color = {1, 1, 1, 1};
    }
};

// Moves its object by a few pixels every frame.
struct Drifter : platform::Component {
    void Update() override { object().localPosition.x += 10; }
};

// Preferences live in memory, so nothing is carried from one test to the next, and the software
// renderer is asked for. The result can be null, which is why callers assert it before use.
std::unique_ptr<SdlBackend> OpenWindow(int width, int height) {
    platform::sdl::SdlOptions options;
    options.width = width;
    options.height = height;
    options.software = true;
    return SdlBackend::Create(std::make_unique<platform::MemoryPreferenceStore>(), options);
}

// The size of the game's own canvas, in canvas units, so its 1:2 shape fills a 450 x 900 or 300 x
// 600 window without bars.
platform::Object& AddCanvas(platform::World& world) {
    platform::Object& canvas = world.CreateObject("Canvas");
    canvas.size = {720, 1440};
    return canvas;
}

// Pictures shown over `frames` frames.
long PresentedOver(SdlBackend& backend, int frames) {
    // The backend's count runs on from its start, so the difference is what these frames added; a
    // frame that changed nothing adds none.
    const long before = backend.framesPresented();
    for (int i = 0; i < frames; ++i) {
        backend.Step();
    }
    return backend.framesPresented() - before;
}

// Runs frames until the window reports the size, at most a second's worth.
bool StepUntilScreenIs(SdlBackend& backend, int width, int height) {
    // A resize reaches the game through events, so the size can lag behind the request by some
    // frames.
    for (int i = 0; i < 60; ++i) {
        backend.Step();
        if (backend.world().device().ScreenWidth() == width &&
            backend.world().device().ScreenHeight() == height) {
            return true;
        }
    }
    return false;
}

// Queues a left button event at a screen position, cut to whole pixels. SDL copies the event, so
// the local may go out of scope, and nothing reacts until the backend next takes in its events. A
// click needs a press and a release, hence two calls.
void PushMouse(Uint32 type, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// Reads one pixel of a surface whatever its pixel size. Rows are stepped by pitch, which may
// exceed width times pixel size. Coordinates are not checked, so they must lie inside the surface;
// alpha stays 0.
SDL_Color PixelOf(SDL_Surface* surface, int x, int y) {
    SDL_Color c{};
    Uint32 value = 0;
    const auto* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    SDL_memcpy(&value, at, surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

TEST(Window, AResizedWindowLetterboxesTheCanvasAndClicksStillFindTheirColumn) {
    auto backend = OpenWindow(450, 900);
    ASSERT_TRUE(backend);
    platform::World& world = backend->world();
    platform::Object& canvas = AddCanvas(world);
    std::vector<ClickCounter*> counters;
    // Eight lanes 90 apart and 86 wide: the first is centred at -316, the last at 314, so all lie
    // within the canvas's -360 to 360 with gaps of 4 between them. Each has a colour of its own.
    for (int column = 0; column < 8; ++column) {
        platform::Object& lane = world.CreateObject("lane", &canvas);
        lane.localPosition = {90.0f * column - 316, 0, 0};
        lane.size = {86, 1440};
        lane.AddComponent<platform::Image>().color = {column / 7.0f, 1 - column / 7.0f, 0.5f, 1};
        counters.push_back(&lane.AddComponent<ClickCounter>());
    }
    ASSERT_TRUE(StepUntilScreenIs(*backend, 450, 900));

    // From a window of the canvas's shape to one far too wide: at height 500 the canvas is 250
    // pixels wide and covers x from 375 to 625.
    SDL_SetWindowSize(backend->window(), 1000, 500);
    ASSERT_TRUE(StepUntilScreenIs(*backend, 1000, 500)) << "the game is told the new size";

    for (int column = 0; column < 8; ++column) {
        const Vec2 at = world.CanvasToScreen({90.0f * column - 316, -300});
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        backend->Step();
        // The clicks add up from left to right: after column 2, counters 0 to 2 stand at 1 and the
        // rest at 0. Checking all eight shows a click that went astray as well as one that was
        // lost.
        for (int other = 0; other < 8; ++other) {
            EXPECT_EQ(counters[other]->clicks, other <= column ? 1 : 0)
                << "click on column " << column << ", counter " << other;
        }
    }

    ASSERT_TRUE(backend->Screenshot("landscape.png"));
    std::string problem;
    const SurfaceHandle picture = ReadPicture(SDL_RWFromFile("landscape.png", "rb"), problem);
    ASSERT_TRUE(picture) << problem;
    EXPECT_EQ(picture->w, 1000);
    EXPECT_EQ(picture->h, 500);
    // x = 100 is well left of the canvas, which begins at 375.
    const SDL_Color bar = PixelOf(picture.get(), 100, 250);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "black beside the canvas";
    const Vec2 first = world.CanvasToScreen({-316, 0});
    const SDL_Color lane = PixelOf(picture.get(), static_cast<int>(first.x), 250);
    // Column 0 has the colour {0, 1, 0.5}, and half of 255 is 127.5, rounded up to 128.
    EXPECT_EQ(lane.r, 0);
    EXPECT_EQ(lane.g, 255);
    EXPECT_EQ(lane.b, 128);
}

TEST(Window, AScreenAtRestPresentsNothingAndATapIsShownInTheNextFrame) {
    auto backend = OpenWindow(300, 600);
    ASSERT_TRUE(backend);
    platform::World& world = backend->world();
    platform::Object& canvas = AddCanvas(world);
    platform::Object& button = world.CreateObject("button", &canvas);
    button.size = {200, 200};
    button.AddComponent<platform::Image>().color = {0.2f, 0.3f, 0.4f, 1};
    ClickLight& light = button.AddComponent<ClickLight>();
    // The window system shows the new window over its first frames, each time asking for the
    // picture; a busy machine may take a while.
    for (int i = 0; i < 60 && PresentedOver(*backend, 10) > 0; ++i) {
    }

    EXPECT_EQ(PresentedOver(*backend, 60), 0) << "a second at rest";
    const Vec2 at = world.CanvasToScreen({0, 0});
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    // One frame has to take in both events, deliver the click and show the new colour; a picture
    // that came a frame late would make this 0.
    EXPECT_EQ(PresentedOver(*backend, 1), 1);
    EXPECT_EQ(light.clicks, 1);
    EXPECT_EQ(PresentedOver(*backend, 10), 0);

    // Drifts 10 canvas units a frame, about 4 pixels in this window, and is only at x = 100 after
    // ten frames, so it stays in view throughout.
    platform::Object& mover = world.CreateObject("mover", &canvas);
    mover.size = {10, 10};
    mover.AddComponent<platform::Image>();
    mover.AddComponent<Drifter>();
    EXPECT_EQ(PresentedOver(*backend, 10), 10) << "something moves: every frame is shown";
}

// Counts a click into a number outside the world, then asks to quit, as a player who taps and
// closes the window would: the quit comes after the click whatever the timing.
struct ClickThenQuit : platform::Component, platform::PointerClickHandler {
    // Has to be set before the first click, as the handler writes through it unchecked.
    int* clicks = nullptr;
    void HandlePointerClick() override {
        ++*clicks;
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
    }
};

// The player's loop lets a screen with nothing to change sleep: input must still reach it, and a
// quit end it.
TEST(Window, ThePlayersLoopAtRestTakesInATapAndEndsOnQuit) {
    auto backend = OpenWindow(300, 600);
    ASSERT_TRUE(backend);
    platform::World& world = backend->world();
    platform::Object& button = world.CreateObject("button", &AddCanvas(world));
    button.size = {200, 200};
    button.AddComponent<platform::Image>().color = {0.2f, 0.3f, 0.4f, 1};
    // Kept on the test's stack because the world, and the component with it, is gone by the time
    // the count is checked.
    int clicks = 0;
    button.AddComponent<ClickThenQuit>().clicks = &clicks;
    // Worked out before the thread starts, so that the thread touches only SDL's event queue and
    // never the world.
    const Vec2 at = world.CanvasToScreen({0, 0});
    // From another thread, as the window system's input comes, while the loop sleeps.
    std::thread player([at] {
        // Gives the loop time to come to rest first; a tap already queued when Play starts would
        // not show that input wakes it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        PushMouse(SDL_MOUSEBUTTONUP, at);
    });
    // Returns only on a quit, which here comes from the click handler. A tap that got lost would
    // therefore show as a test that hangs, not as a failed count.
    backend->Play();
    player.join();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(world.roots().empty()) << "the world was taken down";
}

TEST(Window, EscapeThatNoScreenUsesAndClosingTheWindowQuit) {
    // Each event is built by a lambda called on the spot, which lets the array be const although
    // the events are filled in field by field.
    const std::pair<const char*, SDL_Event> quitters[] = {
        {"escape",
         [] {
             SDL_Event event{};
             event.type = SDL_KEYDOWN;
             event.key.keysym.sym = SDLK_ESCAPE;
             return event;
         }()},
        {"close",
         [] {
             SDL_Event event{};
             event.type = SDL_QUIT;
             return event;
         }()},
    };
    // Copies each pair, because SDL_PushEvent wants a pointer to a non-const event. Each case gets
    // a window of its own, as the first quit ends its backend for good.
    for (auto [name, event] : quitters) {
        auto backend = OpenWindow(300, 600);
        ASSERT_TRUE(backend);
        // Gives the world a root, so that finding none after the quit means something was removed.
        backend->world().CreateObject("something");
        ASSERT_TRUE(backend->Step()) << name;
        SDL_PushEvent(&event);
        EXPECT_FALSE(backend->Step()) << name;
        EXPECT_TRUE(backend->world().roots().empty()) << name << ": the world was taken down";
        EXPECT_FALSE(backend->Step()) << name << ": nothing runs after quitting";
    }
}

// The board, score and waiting shape of the game screen once it waits for the player.
struct KeptGame {
    // Holds the cells row by row, with -1 for an empty one. A score of -1 marks a game that never
    // came to wait, so tests check the score before they trust the rest.
    std::vector<int> cells;
    int score = -1;
    int shape = -1;
    bool operator==(const KeptGame&) const = default;
};

// Runs up to 600 frames until the game takes input and a shape is there to drop, then copies the
// 10 x 8 board into 80 cells. If the time runs out or the backend stops, the default KeptGame
// comes back with its score of -1.
KeptGame WaitForTheShape(SdlBackend& backend) {
    using manager::GameManager;
    for (int i = 0; i < 600 && backend.Step(); ++i) {
        auto* gm = backend.world().FindObjectOfType<GameManager>();
        if (gm && gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls) {
            KeptGame game{{}, gm->score, gm->balls.shape};
            for (int r = 0; r < 10; ++r) {
                for (int c = 0; c < 8; ++c) {
                    const manager::BallScript* ball = gm->GetBall(r, c);
                    game.cells.push_back(ball ? ball->color : -1);
                }
            }
            return game;
        }
    }
    return {};
}

// The screens in a window on the store at `prefsPath`, the tutorial seen, `screen` loading.
std::unique_ptr<SdlBackend> OpenScreen(const std::string& prefsPath, const char* screen,
                                       bool software = true) {
    // The singleton's state is static and outlives a backend: once an earlier Manager is
    // destroyed, Instance() returns null until this reset. It stands for the fresh process of a
    // real start.
    util::Singleton<manager::Manager>::ResetForNewRun();
    platform::sdl::SdlOptions options;
    options.width = 300;
    options.height = 600;
    options.software = software;
    auto backend = SdlBackend::Create(platform::OpenPreferenceStore(prefsPath), options);
    if (backend) {
        // The names have to be registered before LoadScreen asks for one of them, and the
        // preference is set before the screen can read it.
        screens::RegisterScreens(backend->world());
        backend->world().prefs().SetInt("firstRun", 0);
        backend->world().LoadScreen(screen);
    }
    return backend;
}

TEST(Window, ClosingTheWindowMidGameKeepsTheGameForTheNextStart) {
    const std::string path = ::testing::TempDir() + "fourfall-closed-window.sqlite";
    // Clears the SQLite file with its "-wal" and "-shm" companions, so that a game kept by an
    // earlier run cannot be taken for this one's.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((path + suffix).c_str());
    }
    KeptGame left;
    {
        // The inner block destroys this backend before the second one opens the same store, as
        // closing and starting again would.
        auto backend = OpenScreen(path, "Game");
        ASSERT_TRUE(backend);
        ASSERT_GE(WaitForTheShape(*backend).score, 0);
        // A tap drops the first shape, so that the board holds something to find again.
        const platform::Object* panel = backend->world().FindWithTag("Panel");
        // The middle of the object tagged "Panel", turned into window pixels for the mouse events.
        const Vec2 at = backend->world().CanvasToScreen(panel->WorldPosition());
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        backend->Step();
        // Waits for the next shape, so the state noted is one at rest and comparable with what the
        // second start settles into.
        left = WaitForTheShape(*backend);
        ASSERT_GE(left.score, 0);
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        EXPECT_FALSE(backend->Step());
    }
    auto backend = OpenScreen(path, "Game");
    ASSERT_TRUE(backend);
    // left.score was checked to be at least 0, so a second start that never gets to wait, with its
    // score of -1, cannot pass as equal.
    EXPECT_EQ(WaitForTheShape(*backend), left) << "the board, score and shape come back";
}

TEST(Window, AfterThePlayerLeavesTheHomeScreenTheNextStartPlaysTheSplash) {
    const std::string path = ::testing::TempDir() + "fourfall-left-home.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((path + suffix).c_str());
    }
    {
        auto backend = OpenScreen(path, "Dashboard");
        ASSERT_TRUE(backend);
        // Enough frames for the splash to finish, which the check of "splashPlayed" right after
        // confirms.
        for (int frame = 0; frame < 130; ++frame) {
            backend->Step();
        }
        ASSERT_EQ(backend->world().prefs().GetInt("splashPlayed", -1), 1) << "the splash is over";
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        EXPECT_FALSE(backend->Step());
    }
    // Read through a newly opened store, so it is the saved value that counts. The 1 seen before
    // closing has become 0, and the default of -1 would give away a missing entry.
    EXPECT_EQ(platform::OpenPreferenceStore(path)->GetInt("splashPlayed", -1), 0);
}

// With OpenGL where the window keeps its back buffer (Mesa's software GL under X), the game screen
// draws only what changes straight into the window: what it shows after the character has
// breathed for a while is the picture drawn whole.
TEST(Window, WithOpenGlThePictureDrawnPieceByPieceInTheWindowIsTheWholePicture) {
    // SDL chooses the driver when the renderer is created, so the hint has to be in place before
    // the window opens.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    const std::string path = ::testing::TempDir() + "fourfall-gl-window.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::remove((path + suffix).c_str());
    }
    auto backend = OpenScreen(path, "Game", false);
    platform::LogCapture log;  // after the window took the log for SDL's
    // Hints last for the whole process, so later windows would get OpenGL as well. It is put back
    // ahead of the assertion, which could leave the test early.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(backend);
    SDL_Renderer* renderer = SDL_GetRenderer(backend->window());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // SDL fell back to its software renderer, so there is nothing to compare.
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        GTEST_SKIP() << "no OpenGL here";
    }
    ASSERT_GE(WaitForTheShape(*backend).score, 0);
    // At least one changed picture must have been shown, or the comparison would not cover any
    // drawing after the first.
    ASSERT_GT(PresentedOver(*backend, 120), 0) << "the character breathes";
    if (!log.Contains("The window keeps its picture between frames: what changes is drawn in it")) {
        GTEST_SKIP() << "this window does not keep its back buffer";
    }

    const int width = backend->world().device().ScreenWidth();
    const int height = backend->world().device().ScreenHeight();
    // Three bytes a pixel without padding between rows, matching the RGB24 format and the pitch of
    // width * 3 passed below. The cast comes first so that the product is computed as size_t.
    std::vector<Uint8> shown(static_cast<std::size_t>(width) * height * 3);
    ASSERT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shown.data(), width * 3), 0);
    // Taken after the window's pixels were read and with no frame run in between, so both pictures
    // show the same moment and the screenshot's drawing cannot get into the first.
    ASSERT_TRUE(backend->Screenshot("gl-game.png"));
    std::string problem;
    const SurfaceHandle whole = ReadPicture(SDL_RWFromFile("gl-game.png", "rb"), problem);
    ASSERT_TRUE(whole) << problem;
    // The loops use the window's size for both pictures, so a smaller one would be read out of
    // bounds.
    ASSERT_EQ(whole->w, width);
    ASSERT_EQ(whole->h, height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const SDL_Color pixel = PixelOf(whole.get(), x, y);
            // Row by row: in a window 300 wide, the pixel at x = 2, y = 1 starts at byte (300 + 2)
            // * 3 = 906.
            const Uint8* kept = &shown[(static_cast<std::size_t>(y) * width + x) * 3];
            // Adds 1 for a pixel with any channel off, so the total counts pixels, not channels,
            // and not even a difference of one step is let through.
            differing += pixel.r != kept[0] || pixel.g != kept[1] || pixel.b != kept[2];
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
