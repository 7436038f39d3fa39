#pragma once

#include <vector>

#include "platform/Audio.h"

namespace platform {

// Simulated audio: a playing clip reports "playing" for its length in real time.
class HeadlessAudio : public AudioDevice {
public:
    int Play(const std::string& clip, bool loop) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void Advance(float seconds) override;

    // Clips started so far, for tests.
    const std::vector<std::string>& played() const { return played_; }

private:
    struct Channel {
        float remaining = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    std::vector<Channel> channels_;
    std::vector<std::string> played_;
};

}  // namespace platform
