// Draws the game's sprites into the folder given on the command line, as PNG files.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "Sprites.h"
#include "Text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FONT.ttf\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!artgen::OpenFont(argv[2])) {
        std::fprintf(stderr, "artgen: cannot open the font %s\n", argv[2]);
        return 1;
    }
    artgen::Sprites sprites;
    artgen::AddBalls(sprites);
    artgen::AddButtons(sprites);
    artgen::AddScenery(sprites);
    artgen::AddItems(sprites);
    artgen::AddEffects(sprites);
    artgen::AddBadguy(sprites);
    artgen::AddTutorial(sprites);
    for (const artgen::Sprite& sprite : sprites) {
        const std::string path = (folder / (sprite.name + ".png")).string();
        if (!artgen::SavePng(sprite.image, path)) {
            std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
