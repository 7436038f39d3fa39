// Draws the game's sprites, or its application icons, into the folder given on the command
// line, as PNG files (and the few opaque pictures of soft colours as JPEG files).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "AppIcon.h"
#include "Sprites.h"
#include "Text.h"

namespace {

bool Save(const artgen::Image& image, const std::filesystem::path& path, bool jpeg = false) {
    std::string problem;
    if (!(jpeg ? artgen::SaveJpeg(image, path.string(), problem)
               : artgen::SavePng(image, path.string(), problem))) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

// icon-N.png in the sizes of desktop icon themes and web app manifests, and icon-maskable-N.png
// for launchers that cut icons to their own shape.
int DrawIcons(const std::filesystem::path& folder) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 192, 256, 512}) {
        if (!Save(artgen::DrawAppIcon(size, false),
                  folder / ("icon-" + std::to_string(size) + ".png"))) {
            return 1;
        }
    }
    for (int size : {192, 512}) {
        if (!Save(artgen::DrawAppIcon(size, true),
                  folder / ("icon-maskable-" + std::to_string(size) + ".png"))) {
            return 1;
        }
    }
    return 0;
}

int DrawSprites(const std::filesystem::path& folder, const char* font) {
    if (!artgen::OpenFont(font)) {
        std::fprintf(stderr, "artgen: cannot open the font %s\n", font);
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
        if (!Save(sprite.image, folder / (sprite.name + (sprite.jpeg ? ".jpg" : ".png")),
                  sprite.jpeg)) {
            return 1;
        }
        // The game reads a PNG first: one left by an older build would hide the JPEG.
        std::error_code ignored;
        std::filesystem::remove(folder / (sprite.name + (sprite.jpeg ? ".png" : ".jpg")), ignored);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FONT.ttf\n       %s --icons OUTPUT_FOLDER\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[icons ? 2 : 1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return icons ? DrawIcons(folder) : DrawSprites(folder, argv[2]);
}
