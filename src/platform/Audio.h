#pragma once

#include <string>

namespace platform {

// Plays clips by name on channels. Playback runs in real time, not in game time, so that the
// pause menu does not stop the music.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip and returns its channel, or -1 when it cannot play.
    virtual int Play(const std::string& clip, bool loop) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Called once a frame with the real seconds that passed.
    virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace platform
