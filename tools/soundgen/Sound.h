#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A mono clip of 16-bit samples.
struct Sound {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// The short burst that plays when balls explode.
Sound SynthesizeExplosion();
// The background music: a loop whose last sample leads smoothly into its first.
Sound SynthesizeMusic();

// Writes the clip as Ogg Vorbis at `quality` (-0.1 to 1, as libvorbis's VBR modes); false when the
// file cannot be written.
bool WriteOgg(const std::string& path, const Sound& sound, float quality);

}  // namespace soundgen
