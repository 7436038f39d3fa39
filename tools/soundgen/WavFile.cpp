/*
 * Stores a clip as an uncompressed WAV file: a 44-byte header, then the samples, with numbers
 * written byte by byte so that the host's byte order does not matter.
 */
#include <cstdint>
#include <fstream>

#include "Sound.h"

namespace soundgen {

namespace {

// Least significant byte first: 0x1234 in two bytes becomes 34 12.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

bool WriteWav(const std::string& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    out.write("RIFF", 4);
    // The RIFF size does not count its own first 8 bytes, so the 44-byte header adds 36.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);        // format chunk size
    Put(out, 1, 2);         // PCM
    Put(out, 1, 2);         // mono
    Put(out, rate, 4);      // frames per second
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // bytes per frame
    Put(out, 16, 2);        // bits per sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (std::int16_t sample : sound.samples) {
        Put(out, static_cast<std::uint16_t>(sample), 2);
    }
    // A failed write leaves the stream in a failed state, so one check covers them all.
    return static_cast<bool>(out);
}

}  // namespace soundgen
