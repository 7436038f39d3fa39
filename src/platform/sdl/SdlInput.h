#pragma once

#include <SDL.h>

#include <string>

#include "platform/EventSystem.h"
#include "platform/KeyHandler.h"

namespace platform::sdl {

// What an SDL event asks of the game, in the engine's own terms.
struct InputAction {
    enum class Kind { None, Pointer, Key, Text, ToggleFullscreen, Pause, Resume, Quit };
    Kind kind = Kind::None;
    PointerEvent pointer;
    Key key = Key::Escape;
    std::string text;  // typed, in UTF-8
};

// Sizes of the window in its own coordinates (mouse events) and of the drawing surface in
// pixels (what the game sees); they differ on high-density screens.
struct InputGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Translates one SDL event. Mouse and touch become the one pointer, in pixels from the top left:
// the left mouse button is pointer 0, fingers are numbered from 1, and the events that SDL makes
// up from one kind for the other are dropped so that a touch or a click counts once. Key repeats
// are dropped.
InputAction TranslateEvent(const SDL_Event& event, const InputGeometry& geometry);

}  // namespace platform::sdl
