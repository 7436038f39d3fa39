// A phone's keyboard in the browser sends its text as input events on a text field, not as the
// key presses SDL reads: the page's field hands it here, and it reaches the game as SDL's own
// text and key events, which also wake a resting page.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>

namespace {

// SDL's text event holds 31 bytes; a longer text goes in pieces cut between characters.
void PushText(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        std::size_t piece = std::min<std::size_t>(left, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (piece < left && piece > 0 &&
               (static_cast<unsigned char>(text[piece]) & 0xc0) == 0x80) {
            --piece;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, text, piece);
        SDL_PushEvent(&event);
        text += piece;
        left -= piece;
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void fourfall_type(const char* text) {
    PushText(text);
}

EMSCRIPTEN_KEEPALIVE void fourfall_backspace() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_BACKSPACE;
    event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&event);
}

}  // extern "C"
