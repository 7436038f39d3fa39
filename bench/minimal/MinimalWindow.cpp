// The least an SDL2 program does to show a picture: open a window, draw one frame, quit. The
// yardstick for the game's start-up time and memory, and, with --stay, for its cost at rest: it
// then keeps the window open and sleeps until it is closed (bench/rest_figures.py).
#include <SDL.h>

int main(int argc, char** argv) {
    const bool stay = argc > 1 && SDL_strcmp(argv[1], "--stay") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("%s", SDL_GetError());
        return 1;
    }
    // Drawn the way the game draws without a graphics card.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcmp(driver, "software") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          450, 900, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        SDL_Log("%s", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 50, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Log("First frame shown");
    SDL_Event event;
    while (stay && SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
