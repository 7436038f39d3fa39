#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/RateConverter.h"
#include "platform/sdl/VorbisClip.h"

namespace platform::sdl {

// Mixes the game's sounds into frames of interleaved stereo 16-bit samples at one rate: decoded
// clips on numbered channels, and one clip streamed from its compressed form (the music), each
// at full volume, summed and clipped to 16 bits. It knows no device: the audio callback calls
// Mix, and every other call comes from the game's thread with the device locked.
class ClipMixer {
public:
    using Samples = std::vector<std::int16_t>;

    explicit ClipMixer(int rate) : rate_(rate) {}

    // Plays `clip` (frames at this mixer's rate, owned by the caller until it is stopped or the
    // mixer goes) on the channel, from its start, instead of what played there.
    void Play(int channel, const Samples& clip, bool loop);
    void Pause(int channel);
    void Resume(int channel);
    void Stop(int channel);

    // Streams `clip` from its start, instead of the clip streamed before; the caller keeps it
    // until StopStream or the mixer goes. False, with `problem` saying why, when its rate cannot
    // be converted to the mixer's.
    bool PlayStream(VorbisClip& clip, bool loop, std::string& problem);
    void PauseStream(bool paused) { stream_.paused = paused; }
    void StopStream();
    // Whether a streamed clip sounds now (not paused).
    bool streaming() const { return stream_.clip && !stream_.paused; }
    // Whether anything sounds now: a channel or the streamed clip, not paused.
    bool sounding() const;

    // Writes the next `frames` frames of the mix into `out` (silence where nothing plays).
    void Mix(std::int16_t* out, int frames);

private:
    struct Voice {
        const Samples* clip = nullptr;
        std::size_t next = 0;  // the next sample to play
        bool loop = false;
        bool paused = false;
    };
    struct Stream {
        VorbisClip* clip = nullptr;
        std::unique_ptr<RateConverter> converter;  // when the clip has another rate
        bool loop = false;
        bool paused = false;
        bool decoded = false;  // to its end, with nothing more to come
    };
    static constexpr int kBlockFrames = 512;

    Voice* Find(int channel);
    void MixVoice(Voice& voice, std::int32_t* sum, int frames);
    void MixStream(std::int32_t* sum, int frames);
    // Fills `out` with the clip's next frames at the mixer's rate; fewer once it ends.
    int ReadStream(std::int16_t* out, int frames);
    // Decodes the clip's next frames, from its start again when it loops.
    int DecodeStream(std::int16_t* out, int frames);

    int rate_;
    std::vector<Voice> voices_;
    Stream stream_;
    // Working space of one block, so that the callback allocates nothing.
    std::array<std::int32_t, 2 * kBlockFrames> sum_{};
    std::array<std::int16_t, 2 * kBlockFrames> decoded_{};
};

}  // namespace platform::sdl
