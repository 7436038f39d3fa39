#include "platform/sdl/SdlAudio.h"

#include <iomanip>
#include <sstream>

#include "platform/AudioClips.h"
#include "platform/Log.h"

namespace platform::sdl {

namespace {
// The music is made at 22050 Hz: a device at its rate mixes half the samples of one at 44100 Hz
// and converts none of them on each callback, which halves what the sound costs at rest. The
// short clips are converted once when they are decoded. With 1024 samples an effect sounds
// about 46 ms after it is played.
constexpr int kDeviceFrequency = 22050;
constexpr int kDeviceSamples = 1024;
// Longer clips are decoded as they play instead of taking megabytes of memory.
constexpr float kStreamedClipSeconds = 5;

// Holds the audio callback off while the game changes what the mixer plays.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};
}  // namespace

SdlAudio::SdlAudio(SdlAssetReader& assets) : assets_(assets) {}

void SdlAudio::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceSamples;
    wanted.callback = &SdlAudio::Callback;
    auto mixer = std::make_unique<ClipMixer>(kDeviceFrequency);
    wanted.userdata = mixer.get();
    // SDL converts to whatever the hardware plays: the mixer always works at this format.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        (device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0)) == 0) {
        Log::Warning(std::string("No sound: the audio device could not be opened (") +
                     SDL_GetError() + "); the game runs silent");
        return;
    }
    mixer_ = std::move(mixer);
    std::string missing;
    for (const AudioClip& clip : kAudioClips) {
        const std::string path = std::string("sounds/") + clip.name + ".ogg";
        if (std::string problem; !Load(clip.name, path, problem)) {
            missing += (missing.empty() ? "" : ", ") + path + " " + problem;
        }
    }
    if (!missing.empty()) {
        Log::Warning("No sound for " + missing + "; those clips are silent");
    }
    // The music the game started before the device was there joins in now.
    if (auto music = streams_.find(musicClip_); musicChannel_ >= 0 && music != streams_.end()) {
        StartStream(*music->second, musicLoops_);
        mixer_->PauseStream(!timing_.IsPlaying(musicChannel_));  // paused meanwhile
    }
    RunWhileSounding();
}

bool SdlAudio::Load(const char* clip, const std::string& path, std::string& problem) {
    std::optional<std::string> bytes = assets_.Read(path, problem);
    if (!bytes) {
        return false;
    }
    std::unique_ptr<VorbisClip> decoder = VorbisClip::Open(std::move(*bytes), problem);
    if (!decoder) {
        problem = "is not a sound that can be read: " + problem;
        return false;
    }
    // A file cut short still decodes, to where it ends; its timing would no longer fit it.
    if (const float seconds = decoder->Seconds(), expected = AudioClipLength(clip);
        seconds < expected - 0.01f) {
        std::ostringstream why;
        why << "is cut short: it lasts " << std::setprecision(3) << seconds << " s of its "
            << expected << " s";
        problem = why.str();
        return false;
    }
    if (AudioClipLength(clip) > kStreamedClipSeconds) {
        streams_[clip] = std::move(decoder);
        return true;
    }
    ClipMixer::Samples samples = decoder->DecodeAll(kDeviceFrequency, problem);
    if (samples.empty()) {
        problem = "cannot be decoded: " + problem;
        return false;
    }
    clips_[clip] = std::move(samples);
    return true;
}

void SdlAudio::StartStream(VorbisClip& clip, bool loop) {
    if (std::string problem; !mixer_->PlayStream(clip, loop, problem)) {
        Log::Warning("No music: " + problem);
    }
}

void SdlAudio::Callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<ClipMixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                        bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (opened_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::RunWhileSounding() {
    if (device_ == 0) {
        return;
    }
    bool sounding = false;
    {
        DeviceLock lock(device_);
        sounding = mixer_->sounding();
    }
    // What the mixer finished has been handed to the device already: resting it cuts nothing.
    if (sounding != deviceRuns_) {
        SDL_PauseAudioDevice(device_, sounding ? 0 : 1);
        deviceRuns_ = sounding;
    }
}

bool SdlAudio::running() const {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudio::Advance(float seconds) {
    timing_.Advance(seconds);
    RunWhileSounding();  // a clip that ended in the mix lets the device rest
}

bool SdlAudio::streaming() const {
    if (device_ == 0) {
        return false;
    }
    DeviceLock lock(device_);
    return mixer_->streaming();
}

int SdlAudio::Play(const std::string& clip, bool loop) {
    const int channel = timing_.Play(clip, loop);
    if (channel < 0) {
        return channel;
    }
    if (!opened_ && AudioClipLength(clip) > kStreamedClipSeconds) {
        // Kept for the device to start once it is open.
        if (musicChannel_ >= 0 && musicChannel_ != channel) {
            timing_.Stop(musicChannel_);
        }
        musicChannel_ = channel;
        musicClip_ = clip;
        musicLoops_ = loop;
        return channel;
    }
    if (device_ == 0) {
        return channel;
    }
    if (auto music = streams_.find(clip); music != streams_.end()) {
        if (musicChannel_ >= 0 && musicChannel_ != channel) {
            timing_.Stop(musicChannel_);  // the mixer streams one clip at a time
        }
        {
            DeviceLock lock(device_);
            StartStream(*music->second, loop);
        }
        musicChannel_ = channel;
    } else if (auto samples = clips_.find(clip); samples != clips_.end()) {
        DeviceLock lock(device_);
        mixer_->Play(channel, samples->second, loop);
    }
    RunWhileSounding();
    return channel;
}

void SdlAudio::Pause(int channel) {
    timing_.Pause(channel);
    if (device_ == 0) {
        return;
    }
    DeviceLock lock(device_);
    if (channel == musicChannel_) {
        mixer_->PauseStream(true);
    } else {
        mixer_->Pause(channel);
    }
}

void SdlAudio::Resume(int channel) {
    timing_.Resume(channel);
    if (device_ == 0) {
        return;
    }
    {
        DeviceLock lock(device_);
        if (channel == musicChannel_) {
            mixer_->PauseStream(false);
        } else {
            mixer_->Resume(channel);
        }
    }
    RunWhileSounding();
}

void SdlAudio::Stop(int channel) {
    timing_.Stop(channel);
    const bool music = channel == musicChannel_;
    if (music) {
        musicChannel_ = -1;
    }
    if (device_ == 0) {
        return;
    }
    DeviceLock lock(device_);
    if (music) {
        mixer_->StopStream();
    } else {
        mixer_->Stop(channel);
    }
}

}  // namespace platform::sdl
