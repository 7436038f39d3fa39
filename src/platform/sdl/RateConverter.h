#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

// Converts interleaved stereo 16-bit frames from one sample rate to another, through SDL.
class RateConverter {
public:
    // Null, with `problem` saying why, when SDL cannot convert between the two rates.
    static std::unique_ptr<RateConverter> Make(int fromRate, int toRate, std::string& problem);
    // The whole of `samples` at the other rate; empty, with `problem` saying why, on failure.
    static std::vector<std::int16_t> ConvertAll(const std::vector<std::int16_t>& samples,
                                                int fromRate, int toRate, std::string& problem);
    ~RateConverter();
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    // Takes `frames` frames in; false when SDL cannot.
    bool Put(const std::int16_t* samples, int frames);
    // Releases what is held back for frames that will not come, followed by some silence.
    void Flush();
    // Frames ready to be taken.
    int available() const;
    // Takes up to `frames` converted frames into `out`; returns how many.
    int Get(std::int16_t* out, int frames);

private:
    RateConverter(SDL_AudioStream* stream, int fromRate) : stream_(stream), fromRate_(fromRate) {}

    SDL_AudioStream* stream_;
    int fromRate_;
};

}  // namespace platform::sdl
