// Writes the game's sounds into the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Sound.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::pair<const char*, soundgen::Sound> sounds[] = {
        {"explosion.wav", soundgen::SynthesizeExplosion()},
        {"music.wav", soundgen::SynthesizeMusic()},
    };
    for (const auto& [name, sound] : sounds) {
        if (!soundgen::WriteWav((folder / name).string(), sound)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
