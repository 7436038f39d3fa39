#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/ClipMixer.h"
#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/VorbisClip.h"

namespace platform::sdl {

// Plays the game's clips ("sounds/<clip>.ogg", Ogg Vorbis) on SDL's audio device through the
// game's own mixer: short ones decoded once, long ones (the music) kept compressed and decoded
// as they play, one at a time. Whether a clip is still playing is judged by its known length, as
// the headless backend does, so the game's waits behave the same with sound, without an audio
// device and with a clip file missing; the game then runs silent, and says so once. The device
// is opened and the clips decoded by Open, which the window calls once its first picture is up;
// until then the game runs as if silent, and music it started begins when the device opens.
class SdlAudio : public AudioDevice {
public:
    explicit SdlAudio(SdlAssetReader& assets);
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
    void Advance(float seconds) override;

    bool audible() const { return device_ != 0; }
    // Whether the device sounds a streamed clip (the music) now.
    bool streaming() const;
    // Whether the device runs (it rests while nothing sounds).
    bool running() const;

private:
    // Loads the clip's file into clips_ or streams_; false, with `problem` saying why, if not.
    bool Load(const char* clip, const std::string& path, std::string& problem);
    // Starts the streamed clip on the mixer; the device is locked.
    void StartStream(VorbisClip& clip, bool loop);
    static void Callback(void* mixer, Uint8* stream, int bytes);
    // Runs the device while the mixer has something to sound, and rests it otherwise: a device
    // mixing silence still wakes the phone's sound hardware and a thread twenty times a second.
    // A play or a resume starts it at once; the frame after a clip ends or stops rests it.
    void RunWhileSounding();

    SdlAssetReader& assets_;
    HeadlessAudio timing_;
    bool opened_ = false;
    // The streamed clip asked for, and whether it loops.
    std::string musicClip_;
    bool musicLoops_ = false;
    std::map<std::string, ClipMixer::Samples> clips_;
    std::map<std::string, std::unique_ptr<VorbisClip>> streams_;
    std::unique_ptr<ClipMixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    // SDL opens a device paused.
    bool deviceRuns_ = false;
    // The channel the streamed clip plays on, or -1.
    int musicChannel_ = -1;
};

}  // namespace platform::sdl
