#include "platform/sdl/SdlAudio.h"

#include "platform/AudioClips.h"
#include "platform/Log.h"

namespace platform::sdl {

namespace {
constexpr int kMixerChannels = 8;
}

SdlAudio::SdlAudio(const SdlAssetReader& assets) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: the audio device could not be opened (") +
                     SDL_GetError() + "); the game runs silent");
        return;
    }
    open_ = true;
    mixerChannels_ = Mix_AllocateChannels(kMixerChannels);
    std::string missing;
    for (const AudioClip& clip : kAudioClips) {
        const std::string path = std::string("sounds/") + clip.name + ".wav";
        SDL_RWops* file = assets.Open(path);
        Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
        if (chunk) {
            chunks_[clip.name].reset(chunk);
        } else {
            missing += (missing.empty() ? "" : ", ") + path;
        }
    }
    if (!missing.empty()) {
        Log::Warning("No sound for " + missing +
                     ": it could not be loaded; those clips are silent");
    }
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Play(const std::string& clip, bool loop) {
    const int channel = timing_.Play(clip, loop);
    auto chunk = chunks_.find(clip);
    if (channel < 0 || !open_ || chunk == chunks_.end()) {
        return channel;
    }
    if (channel >= mixerChannels_) {
        mixerChannels_ = Mix_AllocateChannels(channel + 1);
    }
    if (Audible(channel)) {
        Mix_PlayChannel(channel, chunk->second.get(), loop ? -1 : 0);
    }
    return channel;
}

void SdlAudio::Pause(int channel) {
    timing_.Pause(channel);
    if (Audible(channel)) {
        Mix_Pause(channel);
    }
}

void SdlAudio::Resume(int channel) {
    timing_.Resume(channel);
    if (Audible(channel)) {
        Mix_Resume(channel);
    }
}

void SdlAudio::Stop(int channel) {
    timing_.Stop(channel);
    if (Audible(channel)) {
        Mix_HaltChannel(channel);
    }
}

}  // namespace platform::sdl
