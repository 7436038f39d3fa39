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
    struct Clip {
        const char* name;
        soundgen::Sound sound;
        float quality;
    };
    // Ogg Vorbis: the music in a tenth of the room of raw samples. The burst is noise, which
    // needs more bits to keep its crack.
    const Clip clips[] = {
        {"explosion.ogg", soundgen::SynthesizeExplosion(), 0.5f},
        {"music.ogg", soundgen::SynthesizeMusic(), 0.2f},
    };
    for (const auto& [name, sound, quality] : clips) {
        if (!soundgen::WriteOgg((folder / name).string(), sound, quality)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
