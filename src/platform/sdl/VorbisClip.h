#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace platform::sdl {

// An Ogg Vorbis clip kept compressed in memory and decoded on demand into interleaved stereo
// 16-bit frames (a mono clip sounds on both sides).
class VorbisClip {
public:
    // Reads the clip's headers; null, with `problem` saying why, when the bytes are not a clip
    // that can be played.
    static std::unique_ptr<VorbisClip> Open(std::string bytes, std::string& problem);
    ~VorbisClip();
    VorbisClip(const VorbisClip&) = delete;
    VorbisClip& operator=(const VorbisClip&) = delete;

    // The whole clip from its start at `rate` (frames of two samples, for clips short enough to
    // be kept decoded); empty, with `problem` saying why, when it cannot be decoded to its end.
    std::vector<std::int16_t> DecodeAll(int rate, std::string& problem);

    int sampleRate() const { return sampleRate_; }
    // How long the clip lasts as far as its bytes go (found from its last page).
    float Seconds();
    // Decodes up to `frames` frames into `out` (two samples each) and returns how many it
    // decoded: fewer only at the end of the clip, or where its data is damaged.
    int Read(std::int16_t* out, int frames);
    // Back to the first frame.
    void Rewind();
    // Why decoding stopped before the clip's end, or empty; asking clears it.
    std::string TakeProblem();

private:
    explicit VorbisClip(std::string bytes) : bytes_(std::move(bytes)) {}

    // The decoder reads these bytes where they are.
    const std::string bytes_;
    stb_vorbis* decoder_ = nullptr;
    int sampleRate_ = 0;
    bool mono_ = false;
};

}  // namespace platform::sdl
