/*
 * Feeds hand-built SDL events to TranslateEvent and checks the InputAction that comes back, so no
 * window or event queue is needed. The small builders below zero an event and fill in just the
 * fields a case depends on. The tests then go through tables of cases, covering pointer positions,
 * pointer numbers, events to be dropped, and keys with application events. Pointer cases rely on
 * one shared geometry whose pixel size is twice its window size, so a missed scaling shows up as a
 * wrong number.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlInput.h"

namespace {

using platform::Key;
using platform::PointerEvent;
using platform::sdl::InputAction;
using platform::sdl::InputGeometry;
using platform::sdl::TranslateEvent;
using Kind = InputAction::Kind;

// A window of 450 x 900 units drawn on 900 x 1800 pixels, as on a high-density screen.
constexpr InputGeometry kGeometry{450, 900, 900, 1800};

// Positions are in window units, not pixels. Passing SDL_TOUCH_MOUSEID as `which` makes the event
// look like one SDL synthesised from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

// `state` is the mask of buttons held during the motion; 0 means the mouse is hovering.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    event.motion.which = which;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so they scale by the pixel
// size alone. The default touch device differs from SDL_MOUSE_TOUCHID, which marks touches made
// from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 3, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.fingerId = finger;
    event.tfinger.touchId = touch;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(SdlInput, MouseAndTouchBecomeOnePointerInPixels) {
    struct Case {
        std::string name;
        SDL_Event event;
        PointerEvent::Type type;
        float x;
        float y;
    };
    // Mouse positions are multiplied by pixels over units: 100 * 900 / 450 = 200 and 200 * 1800 /
    // 900 = 400. Finger fractions are multiplied by pixels directly: 0.5 * 900 = 450 and 0.25 *
    // 1800 = 450. The corner cases check that the far edge maps to the full size, without clamping
    // to the last pixel.
    const Case cases[] = {
        {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), PointerEvent::Type::Down, 200,
         400},
        {"left release", MouseButton(SDL_MOUSEBUTTONUP, 450, 900), PointerEvent::Type::Up, 900,
         1800},
        {"drag with the left button", MouseMotion(10, 20, SDL_BUTTON_LMASK),
         PointerEvent::Type::Move, 20, 40},
        {"finger down", Finger(SDL_FINGERDOWN, 0.5f, 0.25f), PointerEvent::Type::Down, 450, 450},
        {"finger motion", Finger(SDL_FINGERMOTION, 0.1f, 1.0f), PointerEvent::Type::Move, 90, 1800},
        {"finger up", Finger(SDL_FINGERUP, 1.0f, 0.0f), PointerEvent::Type::Up, 900, 0},
    };
    for (const Case& c : cases) {
        const InputAction action = TranslateEvent(c.event, kGeometry);
        // A wrong kind ends the test here, before the pointer fields are compared.
        ASSERT_EQ(action.kind, Kind::Pointer) << c.name;
        EXPECT_EQ(action.pointer.type, c.type) << c.name;
        EXPECT_FLOAT_EQ(action.pointer.position.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(action.pointer.position.y, c.y) << c.name;
    }
}

TEST(SdlInput, FingersAreNotTheMouseAndEachFingerKeepsItsNumber) {
    const InputAction mouse = TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), kGeometry);
    // Finger 0 is the telling case: SDL's own number equals the mouse's pointer id, so handing it
    // through unchanged would merge the two.
    const InputAction first = TranslateEvent(Finger(SDL_FINGERDOWN, 0, 0, 0), kGeometry);
    const InputAction second = TranslateEvent(Finger(SDL_FINGERDOWN, 0, 0, 1), kGeometry);
    const InputAction firstUp = TranslateEvent(Finger(SDL_FINGERUP, 0, 0, 0), kGeometry);
    EXPECT_EQ(mouse.pointer.pointerId, 0);
    EXPECT_NE(first.pointer.pointerId, mouse.pointer.pointerId);
    EXPECT_NE(first.pointer.pointerId, second.pointer.pointerId);
    EXPECT_EQ(firstUp.pointer.pointerId, first.pointer.pointerId);
}

TEST(SdlInput, EventsThatWouldCountATouchTwiceOrAreNotTheGamesAreDropped) {
    struct Case {
        std::string name;
        SDL_Event event;
    };
    // Several rows differ from an accepted event in one respect, such as the button, the held mask
    // or the repeat flag, so that respect alone must cause the drop.
    const Case cases[] = {
        {"mouse press made from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"mouse motion made from a touch", MouseMotion(1, 1, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID)},
        {"touch made from the mouse", Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID)},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)},
        {"hovering mouse", MouseMotion(5, 5, 0)},
        {"held key repeating", KeyDown(SDLK_LEFT, 1)},
        {"key the game does not use", KeyDown(SDLK_q)},
        {"window moved", Window(SDL_WINDOWEVENT_MOVED)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateEvent(c.event, kGeometry).kind, Kind::None) << c.name;
    }
}

TEST(SdlInput, KeysAndApplicationEvents) {
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},      {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Escape}, {SDLK_p, Key::P},
        {SDLK_AC_BACK, Key::Back},
    };
    for (const auto& [sym, key] : keys) {
        const InputAction action = TranslateEvent(KeyDown(sym), kGeometry);
        ASSERT_EQ(action.kind, Kind::Key) << SDL_GetKeyName(sym);
        EXPECT_EQ(action.key, key) << SDL_GetKeyName(sym);
    }
    // Minimising and entering the background both pause, and their opposites both resume, so
    // desktop and mobile share one path.
    const std::pair<SDL_Event, Kind> others[] = {
        {KeyDown(SDLK_F11), Kind::ToggleFullscreen},
        {Window(SDL_WINDOWEVENT_MINIMIZED), Kind::Pause},
        {Window(SDL_WINDOWEVENT_RESTORED), Kind::Resume},
        {Plain(SDL_APP_WILLENTERBACKGROUND), Kind::Pause},
        {Plain(SDL_APP_DIDENTERFOREGROUND), Kind::Resume},
        {Plain(SDL_QUIT), Kind::Quit},
    };
    for (const auto& [event, kind] : others) {
        EXPECT_EQ(TranslateEvent(event, kGeometry).kind, kind) << event.type;
    }
}

}  // namespace
