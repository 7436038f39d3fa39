/*
 * Mixes in-memory clips and one streamed clip into 16-bit samples, two per frame. Output is made
 * block by block: the voices and then the stream add themselves to a 32-bit sum, which is clamped
 * at the end. Clips are held by pointer, so they must outlive their playing. A voice or stream
 * that runs out resets itself, which is what ends it.
 */
#include "platform/sdl/ClipMixer.h"

#include <algorithm>
#include <limits>

namespace platform::sdl {

void ClipMixer::Play(int channel, const Samples& clip, bool loop) {
    if (channel < 0) {
        return;
    }
    if (channel >= static_cast<int>(voices_.size())) {
        // Channels skipped by the growth get empty voices, which stay silent. Growing can move the
        // voices, so a pointer from Find must not be kept across a Play.
        voices_.resize(static_cast<std::size_t>(channel) + 1);
    }
    voices_[channel] = Voice{&clip, 0, loop, false};
}

ClipMixer::Voice* ClipMixer::Find(int channel) {
    return channel >= 0 && channel < static_cast<int>(voices_.size()) ? &voices_[channel] : nullptr;
}

void ClipMixer::Pause(int channel) {
    if (Voice* voice = Find(channel)) {
        voice->paused = true;
    }
}

void ClipMixer::Resume(int channel) {
    if (Voice* voice = Find(channel)) {
        voice->paused = false;
    }
}

void ClipMixer::Stop(int channel) {
    if (Voice* voice = Find(channel)) {
        *voice = Voice{};
    }
}

bool ClipMixer::PlayStream(VorbisClip& clip, bool loop, std::string& problem) {
    std::unique_ptr<RateConverter> converter;
    // Only a clip at another rate needs a converter. When none can be made, the stream that was
    // playing stops too.
    if (clip.sampleRate() != rate_) {
        converter = RateConverter::Make(clip.sampleRate(), rate_, problem);
        if (!converter) {
            StopStream();
            return false;
        }
    }
    clip.Rewind();
    stream_ = Stream{&clip, std::move(converter), loop, false};
    return true;
}

void ClipMixer::StopStream() {
    stream_ = Stream{};
}

bool ClipMixer::sounding() const {
    return streaming() || std::any_of(voices_.begin(), voices_.end(), [](const Voice& voice) {
               return voice.clip && !voice.paused;
           });
}

void ClipMixer::Mix(std::int16_t* out, int frames) {
    while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        std::fill_n(sum_.begin(), 2 * block, 0);
        for (Voice& voice : voices_) {
            MixVoice(voice, sum_.data(), block);
        }
        MixStream(sum_.data(), block);
        // Clamping only the finished sum lets loud voices cancel each other first; 30000 + 10000
        // becomes 32767 instead of wrapping to a negative sample.
        for (int i = 0; i < 2 * block; ++i) {
            out[i] = static_cast<std::int16_t>(
                std::clamp<std::int32_t>(sum_[i], std::numeric_limits<std::int16_t>::min(),
                                         std::numeric_limits<std::int16_t>::max()));
        }
        out += 2 * block;
        frames -= block;
    }
}

void ClipMixer::MixVoice(Voice& voice, std::int32_t* sum, int frames) {
    if (!voice.clip || voice.paused) {
        return;
    }
    const Samples& clip = *voice.clip;
    std::size_t wanted = 2 * static_cast<std::size_t>(frames);
    // A looping clip of 6 samples asked for 4 frames gives its 6, wraps to 0 and gives 2 more,
    // leaving `next` at 2.
    while (wanted > 0 && voice.clip) {
        const std::size_t count = std::min(wanted, clip.size() - voice.next);
        for (std::size_t i = 0; i < count; ++i) {
            *sum++ += clip[voice.next + i];
        }
        voice.next += count;
        wanted -= count;
        if (voice.next == clip.size()) {
            // An empty clip must end even when looping, as it would never reduce `wanted`.
            if (voice.loop && !clip.empty()) {
                voice.next = 0;
            } else {
                // Clears voice.clip, which ends the loop; `clip` refers to the samples themselves
                // and stays valid.
                voice = Voice{};
            }
        }
    }
}

void ClipMixer::MixStream(std::int32_t* sum, int frames) {
    if (!stream_.clip || stream_.paused) {
        return;
    }
    const int got = ReadStream(decoded_.data(), frames);
    for (int i = 0; i < 2 * got; ++i) {
        sum[i] += decoded_[i];
    }
    // Fewer frames than asked for means that the clip has ended and the converter, if there is
    // one, is drained.
    if (got < frames) {
        StopStream();
    }
}

int ClipMixer::ReadStream(std::int16_t* out, int frames) {
    RateConverter* converter = stream_.converter.get();
    if (!converter) {
        return DecodeStream(out, frames);
    }
    // The converter's output runs a little behind what it is given.
    std::array<std::int16_t, 2 * kBlockFrames> input;
    while (!stream_.decoded && converter->available() < frames) {
        const int decoded = DecodeStream(input.data(), kBlockFrames);
        const bool taken = decoded == 0 || converter->Put(input.data(), decoded);
        // A short read is the end of the clip. Flushing releases what the converter still holds,
        // and `decoded` stops further feeding while later calls fetch the rest. A failed Put ends
        // the input in the same way.
        if (decoded < kBlockFrames || !taken) {
            converter->Flush();
            stream_.decoded = true;
        }
    }
    return converter->Get(out, frames);
}

int ClipMixer::DecodeStream(std::int16_t* out, int frames) {
    int decoded = stream_.clip->Read(out, frames);
    // Joins the end to the start within one block, as often as a short clip needs: with 200 of 512
    // frames read, the next 312 go in from sample 400.
    while (decoded < frames && stream_.loop) {
        stream_.clip->Rewind();
        const int more = stream_.clip->Read(out + 2 * decoded, frames - decoded);
        if (more == 0) {
            break;  // nothing to loop
        }
        decoded += more;
    }
    return decoded;
}

}  // namespace platform::sdl
