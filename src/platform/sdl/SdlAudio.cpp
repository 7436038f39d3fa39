#include "platform/sdl/SdlAudio.h"

#include "platform/AudioClips.h"
#include "platform/Log.h"

namespace platform::sdl {

namespace {
constexpr int kMixerChannels = 8;
// The music is made at 22050 Hz: a device at its rate mixes half the samples of one at 44100 Hz
// and converts none of them on each callback, which halves what the sound costs at rest. The
// short clips are converted once when they are decoded. With 1024 samples an effect sounds
// about 46 ms after it is played.
constexpr int kDeviceFrequency = 22050;
constexpr int kDeviceSamples = 1024;
// Longer clips stream from their file instead of taking megabytes of memory.
constexpr float kStreamedClipSeconds = 5;
}  // namespace

SdlAudio::SdlAudio(const SdlAssetReader& assets) : assets_(assets) {}

void SdlAudio::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    std::string unavailable;
    mixer_ = MixerLibrary::Get(unavailable);
    if (!mixer_) {
        Log::Warning("No sound: " + unavailable + "; the game runs silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer_->Mix_OpenAudio(kDeviceFrequency, MIX_DEFAULT_FORMAT, 2, kDeviceSamples) != 0) {
        Log::Warning(std::string("No sound: the audio device could not be opened (") +
                     SDL_GetError() + "); the game runs silent");
        return;
    }
    open_ = true;
    mixer_->Mix_Init(MIX_INIT_OGG);
    mixerChannels_ = mixer_->Mix_AllocateChannels(kMixerChannels);
    std::string missing;
    for (const AudioClip& clip : kAudioClips) {
        const std::string path = std::string("sounds/") + clip.name + ".ogg";
        std::string problem;
        SDL_RWops* file = assets_.Open(path, problem);
        bool loaded = false;
        if (file && clip.seconds > kStreamedClipSeconds) {
            MusicHandle& music = music_[clip.name];
            music.reset(mixer_->Mix_LoadMUS_RW(file, 1));
            loaded = music != nullptr;
        } else if (file) {
            ChunkHandle& chunk = chunks_[clip.name];
            chunk.reset(mixer_->Mix_LoadWAV_RW(file, 1));
            loaded = chunk != nullptr;
        }
        if (!loaded) {
            const std::string why =
                file ? std::string("not a sound that can be read (") + Mix_GetError() + ")"
                     : problem;
            missing += (missing.empty() ? "" : ", ") + path + " " + why;
        }
    }
    if (!missing.empty()) {
        Log::Warning("No sound for " + missing + "; those clips are silent");
    }
    // The music the game started before the device was there joins in now.
    if (auto music = music_.find(musicClip_);
        musicChannel_ >= 0 && music != music_.end() && music->second) {
        mixer_->Mix_PlayMusic(music->second.get(), musicLoops_ ? -1 : 1);
        if (!timing_.IsPlaying(musicChannel_)) {
            mixer_->Mix_PauseMusic();  // paused meanwhile
        }
    }
}

SdlAudio::~SdlAudio() {
    if (open_) {
        mixer_->Mix_HaltChannel(-1);
        mixer_->Mix_HaltMusic();
        chunks_.clear();
        music_.clear();
        mixer_->Mix_CloseAudio();
        mixer_->Mix_Quit();
    }
    if (opened_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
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
    if (!open_) {
        return channel;
    }
    if (auto music = music_.find(clip); music != music_.end() && music->second) {
        if (musicChannel_ >= 0 && musicChannel_ != channel) {
            timing_.Stop(musicChannel_);  // the mixer streams one clip at a time
        }
        mixer_->Mix_PlayMusic(music->second.get(), loop ? -1 : 1);
        musicChannel_ = channel;
        return channel;
    }
    auto chunk = chunks_.find(clip);
    if (chunk == chunks_.end() || !chunk->second) {
        return channel;
    }
    if (channel >= mixerChannels_) {
        mixerChannels_ = mixer_->Mix_AllocateChannels(channel + 1);
    }
    if (Audible(channel)) {
        mixer_->Mix_PlayChannelTimed(channel, chunk->second.get(), loop ? -1 : 0, -1);
    }
    return channel;
}

void SdlAudio::Pause(int channel) {
    timing_.Pause(channel);
    if (channel == musicChannel_) {
        if (open_) {
            mixer_->Mix_PauseMusic();
        }
    } else if (Audible(channel)) {
        mixer_->Mix_Pause(channel);
    }
}

void SdlAudio::Resume(int channel) {
    timing_.Resume(channel);
    if (channel == musicChannel_) {
        if (open_) {
            mixer_->Mix_ResumeMusic();
        }
    } else if (Audible(channel)) {
        mixer_->Mix_Resume(channel);
    }
}

void SdlAudio::Stop(int channel) {
    timing_.Stop(channel);
    if (channel == musicChannel_) {
        if (open_) {
            mixer_->Mix_HaltMusic();
        }
        musicChannel_ = -1;
    } else if (Audible(channel)) {
        mixer_->Mix_HaltChannel(channel);
    }
}

}  // namespace platform::sdl
