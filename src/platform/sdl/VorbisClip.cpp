/*
 * Turns an Ogg Vorbis clip held in memory into stereo 16-bit frames, block by block or whole. Open
 * makes the clip and its decoder; Read pulls the samples, and DecodeAll rewinds and calls Read
 * until a block comes back short. Both move the decoder's one position, so DecodeAll loses the
 * place a caller had reached with Read. A decoding error waits in the decoder until TakeProblem
 * puts it into words.
 */
#include "platform/sdl/VorbisClip.h"

#include <climits>

#include "platform/sdl/RateConverter.h"

// The decoder reads from memory only: the clips come through SDL, which reaches into Android's
// APK. This is the one file that compiles its implementation.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform::sdl {

namespace {

std::string DescribeError(int error) {
    std::string what;
    switch (error) {
        case VORBIS_outofmem:
            what = "not enough memory to decode it";
            break;
        case VORBIS_unexpected_eof:
            what = "it is cut short";
            break;
        case VORBIS_missing_capture_pattern:
            what = "it is not an Ogg stream";
            break;
        case VORBIS_feature_not_supported:
        case VORBIS_too_many_channels:
            what = "it uses a Vorbis feature the game does not play";
            break;
        default:
            what = "its Vorbis data is damaged";
            break;
    }
    return what + " (decoder error " + std::to_string(error) + ")";
}

}  // namespace

std::unique_ptr<VorbisClip> VorbisClip::Open(std::string bytes, std::string& problem) {
    // The decoder takes the length as an int, so a longer clip would not survive the cast below.
    if (bytes.size() > INT_MAX) {
        problem = "it is too large to be a clip";
        return nullptr;
    }
    // The bytes move into the clip before the decoder opens, because the decoder goes on reading
    // them from there.
    std::unique_ptr<VorbisClip> clip(new VorbisClip(std::move(bytes)));
    int error = 0;
    clip->decoder_ =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(clip->bytes_.data()),
                               static_cast<int>(clip->bytes_.size()), &error, nullptr);
    if (!clip->decoder_) {
        problem = DescribeError(error);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(clip->decoder_);
    clip->sampleRate_ = static_cast<int>(info.sample_rate);
    clip->mono_ = info.channels == 1;
    return clip;
}

VorbisClip::~VorbisClip() {
    if (decoder_) {
        stb_vorbis_close(decoder_);
    }
}

int VorbisClip::Read(std::int16_t* out, int frames) {
    // A mono clip is decoded as it is and spread to both sides here, which costs the decoder
    // half the work of mixing it to stereo itself.
    const int channels = mono_ ? 1 : 2;
    int decoded = 0;
    while (decoded < frames) {
        std::int16_t* frame = out + 2 * decoded;
        // The last argument counts samples, but the result counts frames: with 100 stereo frames
        // left it asks for 200 samples and gets at most 100.
        const int got = stb_vorbis_get_samples_short_interleaved(decoder_, channels, frame,
                                                                 channels * (frames - decoded));
        if (got <= 0) {
            break;
        }
        // Samples a b c become a a b b c c. Going forwards, the copy of a would overwrite b before
        // it was read.
        if (mono_) {
            for (int i = got - 1; i >= 0; --i) {  // from the end, over the samples read
                frame[2 * i] = frame[2 * i + 1] = frame[i];
            }
        }
        decoded += got;
    }
    return decoded;
}

std::vector<std::int16_t> VorbisClip::DecodeAll(int rate, std::string& problem) {
    constexpr int kBlockFrames = 4096;
    Rewind();
    std::vector<std::int16_t> samples;
    int decoded = 0;
    do {
        const std::size_t start = samples.size();
        samples.resize(start + 2 * kBlockFrames);
        decoded = Read(samples.data() + start, kBlockFrames);
        // A clip of 5000 frames gives blocks of 4096 and 904, so 10000 samples remain.
        samples.resize(start + 2 * static_cast<std::size_t>(decoded));
    } while (decoded == kBlockFrames);
    // Checked before emptiness, so that a damaged clip is not reported as silent; frames decoded
    // before the damage are dropped.
    if (problem = TakeProblem(); !problem.empty()) {
        return {};
    }
    if (samples.empty()) {
        problem = "it holds no sound";
        return {};
    }
    return rate == sampleRate_ ? samples
                               : RateConverter::ConvertAll(samples, sampleRate_, rate, problem);
}

float VorbisClip::Seconds() {
    return stb_vorbis_stream_length_in_seconds(decoder_);
}

void VorbisClip::Rewind() {
    stb_vorbis_seek_start(decoder_);
}

std::string VorbisClip::TakeProblem() {
    const int error = stb_vorbis_get_error(decoder_);
    return error == VORBIS__no_error ? std::string() : DescribeError(error);
}

}  // namespace platform::sdl
