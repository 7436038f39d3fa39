#pragma once

#include <map>
#include <string>

#include "platform/Audio.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAssetReader.h"

namespace platform::sdl {

// Plays the game's clips ("sounds/<clip>.ogg", Ogg Vorbis) through SDL_mixer: short ones decoded in
// memory, long ones (the music) streamed from their file, one at a time. Whether a clip is still
// playing is judged by its known length, as the headless backend does, so the game's waits behave
// the same with sound, without an audio device and with a clip file missing; the game then runs
// silent, and says so once. The device is opened and the clips decoded by Open, which the window
// calls once its first picture is up; until then the game runs as if silent, and music it started
// begins when the device opens.
class SdlAudio : public AudioDevice {
public:
    explicit SdlAudio(const SdlAssetReader& assets);
    // Opens the device and decodes the short clips; once.
    void Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int Play(const std::string& clip, bool loop) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override { return timing_.IsPlaying(channel); }
    void Advance(float seconds) override { timing_.Advance(seconds); }

    bool audible() const { return open_; }

private:
    // The game's channel number is also the mixer channel the clip sounds on.
    bool Audible(int channel) const { return open_ && channel >= 0 && channel < mixerChannels_; }

    const SdlAssetReader& assets_;
    const MixerLibrary* mixer_ = nullptr;
    HeadlessAudio timing_;
    bool opened_ = false;
    // The streamed clip asked for, and whether it loops.
    std::string musicClip_;
    bool musicLoops_ = false;
    std::map<std::string, ChunkHandle> chunks_;
    std::map<std::string, MusicHandle> music_;
    bool open_ = false;
    int mixerChannels_ = 0;
    // The channel the streamed clip plays on, or -1.
    int musicChannel_ = -1;
};

}  // namespace platform::sdl
