/*
 * Wraps an SDL audio stream that takes stereo 16-bit frames at one rate and gives them back at
 * another. Frames go in through Put, Flush pushes out the tail once the input has ended, and Get
 * takes what is ready; ConvertAll runs that sequence over a whole clip. Callers count in frames,
 * while SDL counts in bytes.
 */
#include "platform/sdl/RateConverter.h"

#include <algorithm>

namespace platform::sdl {

namespace {
constexpr int kFrameBytes = 2 * sizeof(std::int16_t);
}  // namespace

std::unique_ptr<RateConverter> RateConverter::Make(int fromRate, int toRate, std::string& problem) {
    if (fromRate <= 0 || toRate <= 0) {
        problem = "its rate of " + std::to_string(fromRate) + " Hz is not a sample rate";
        return nullptr;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, 2, fromRate, AUDIO_S16SYS, 2, toRate);
    if (!stream) {
        problem = "its rate of " + std::to_string(fromRate) + " Hz cannot be converted to " +
                  std::to_string(toRate) + " Hz (" + SDL_GetError() + ")";
        return nullptr;
    }
    return std::unique_ptr<RateConverter>(new RateConverter(stream, fromRate));
}

std::vector<std::int16_t> RateConverter::ConvertAll(const std::vector<std::int16_t>& samples,
                                                    int fromRate, int toRate,
                                                    std::string& problem) {
    std::unique_ptr<RateConverter> converter = Make(fromRate, toRate, problem);
    const int frames = static_cast<int>(samples.size() / 2);
    if (!converter || !converter->Put(samples.data(), frames)) {
        // When there is no converter, Make has already written the reason, which must not be
        // replaced here.
        if (converter) {
            problem = std::string("it cannot be converted (") + SDL_GetError() + ")";
        }
        return {};
    }
    converter->Flush();
    std::vector<std::int16_t> converted(2 * static_cast<std::size_t>(converter->available()));
    const std::size_t got = static_cast<std::size_t>(
        converter->Get(converted.data(), static_cast<int>(converted.size() / 2)));
    // Without the silence that Flush adds.
    const auto length = static_cast<std::size_t>(static_cast<double>(frames) * toRate / fromRate);
    // For example, 11025 frames at 22050 Hz become 24000 at 48000 Hz, and whatever follows is cut.
    // The product is taken as a double because frames times rate can exceed an int in a long clip;
    // the smaller count wins if fewer frames came out.
    converted.resize(2 * std::min(got, length));
    return converted;
}

RateConverter::~RateConverter() {
    SDL_FreeAudioStream(stream_);
}

bool RateConverter::Put(const std::int16_t* samples, int frames) {
    return SDL_AudioStreamPut(stream_, samples, frames * kFrameBytes) == 0;
}

void RateConverter::Flush() {
    // SDL's resampler keeps back the last frames it was given, and its flush lets them go only
    // as far as that window: a tenth of a second of silence carries the clip's end out.
    static constexpr std::int16_t kSilence[2 * 512] = {};
    // At 44100 Hz this puts in 4410 frames: eight blocks of 512 and a last one of 314.
    for (int frames = fromRate_ / 10; frames > 0; frames -= 512) {
        Put(kSilence, std::min(frames, 512));
    }
    SDL_AudioStreamFlush(stream_);
}

int RateConverter::available() const {
    return SDL_AudioStreamAvailable(stream_) / kFrameBytes;
}

int RateConverter::Get(std::int16_t* out, int frames) {
    const int bytes = SDL_AudioStreamGet(stream_, out, frames * kFrameBytes);
    // SDL returns -1 on an error, which the caller sees as no frames.
    return bytes > 0 ? bytes / kFrameBytes : 0;
}

}  // namespace platform::sdl
