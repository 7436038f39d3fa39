/*
 * Turns one SDL event into one InputAction, with no state kept between calls. TranslateEvent picks
 * the branch by event type and hands fingers, keys and window changes to a helper each, while
 * mouse, text and application events are handled in place. The small builders set the kind and
 * only the field that goes with it, so a reader of the result must look at the kind first.
 * Whatever has no meaning for the game comes back as a default InputAction, whose kind is None.
 */
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

namespace {

InputAction Pointer(PointerEvent::Type type, int id, Vec2 position) {
    InputAction action;
    action.kind = InputAction::Kind::Pointer;
    action.pointer = {type, id, position};
    return action;
}

InputAction Simple(InputAction::Kind kind) {
    InputAction action;
    action.kind = kind;
    return action;
}

InputAction KeyPress(Key key) {
    InputAction action;
    action.kind = InputAction::Kind::Key;
    action.key = key;
    return action;
}

// Scales by the ratio of pixels to window units: with a window 800 wide and a surface 1600 wide, x
// = 100 becomes 200. A window size of zero gives a scale of 1, which avoids dividing by it.
Vec2 MousePixels(int x, int y, const InputGeometry& g) {
    const float sx = g.windowWidth > 0 ? static_cast<float>(g.pixelWidth) / g.windowWidth : 1;
    const float sy = g.windowHeight > 0 ? static_cast<float>(g.pixelHeight) / g.windowHeight : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

InputAction TranslateFinger(const SDL_TouchFingerEvent& finger, const InputGeometry& g) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return {};  // made up from the mouse, which has its own events
    }
    // SDL gives finger positions as fractions of the window, so they are multiplied by the pixel
    // size alone: 0.5 on a surface 1600 wide is 800.
    const Vec2 position{finger.x * static_cast<float>(g.pixelWidth),
                        finger.y * static_cast<float>(g.pixelHeight)};
    // SDL's finger ids are 64 bits wide. The mask keeps 30 of them, so the result fits an int and
    // is not negative, and adding 1 keeps finger 0 apart from the mouse's pointer 0.
    const int id = 1 + static_cast<int>(finger.fingerId & 0x3fffffff);
    switch (finger.type) {
        case SDL_FINGERDOWN:
            return Pointer(PointerEvent::Type::Down, id, position);
        case SDL_FINGERMOTION:
            return Pointer(PointerEvent::Type::Move, id, position);
        // Only SDL_FINGERUP gets here, as TranslateEvent passes on no other finger event.
        default:
            return Pointer(PointerEvent::Type::Up, id, position);
    }
}

InputAction TranslateKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) {
        return {};
    }
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            return KeyPress(Key::Left);
        case SDLK_RIGHT:
            return KeyPress(Key::Right);
        case SDLK_UP:
            return KeyPress(Key::Up);
        case SDLK_DOWN:
            return KeyPress(Key::Down);
        case SDLK_SPACE:
            return KeyPress(Key::Space);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyPress(Key::Enter);
        case SDLK_ESCAPE:
            return KeyPress(Key::Escape);
        case SDLK_p:
            return KeyPress(Key::P);
        case SDLK_AC_BACK:
            return KeyPress(Key::Back);
        case SDLK_BACKSPACE:
            return KeyPress(Key::Backspace);
        case SDLK_F11:
            return Simple(InputAction::Kind::ToggleFullscreen);
        default:
            return {};
    }
}

InputAction TranslateWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return Simple(InputAction::Kind::Pause);
        case SDL_WINDOWEVENT_RESTORED:
            return Simple(InputAction::Kind::Resume);
        default:
            return {};
    }
}

}  // namespace

InputAction TranslateEvent(const SDL_Event& event, const InputGeometry& geometry) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return {};
            }
            return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                             : PointerEvent::Type::Up,
                           0, MousePixels(event.button.x, event.button.y, geometry));
        case SDL_MOUSEMOTION:
            // The state holds the buttons down during the motion: a mouse that merely hovers gives
            // no Move.
            if (event.motion.which == SDL_TOUCH_MOUSEID ||
                !(event.motion.state & SDL_BUTTON_LMASK)) {
                return {};
            }
            return Pointer(PointerEvent::Type::Move, 0,
                           MousePixels(event.motion.x, event.motion.y, geometry));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return TranslateFinger(event.tfinger, geometry);
        case SDL_KEYDOWN:
            return TranslateKey(event.key);
        case SDL_TEXTINPUT: {
            InputAction action = Simple(InputAction::Kind::Text);
            // Copied into the action's own string, so it outlasts the event. A typed letter can
            // also arrive as a key press, such as Key::P.
            action.text = event.text.text;
            return action;
        }
        case SDL_WINDOWEVENT:
            return TranslateWindow(event.window);
        case SDL_APP_WILLENTERBACKGROUND:
            return Simple(InputAction::Kind::Pause);
        case SDL_APP_DIDENTERFOREGROUND:
            return Simple(InputAction::Kind::Resume);
        case SDL_QUIT:
            return Simple(InputAction::Kind::Quit);
        // Key releases end here too, so the game hears only of presses.
        default:
            return {};
    }
}

}  // namespace platform::sdl
