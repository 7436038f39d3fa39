#pragma once

#include <deque>
#include <string>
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

    // The last clips started, oldest first, for tests: at most kPlayedKept, so that thousands of
    // games played headless do not fill memory.
    const std::deque<std::string>& played() const { return played_; }
    // Every clip started so far.
    long playedCount() const { return playedCount_; }
    static constexpr std::size_t kPlayedKept = 64;

private:
    struct Channel {
        float remaining = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    std::vector<Channel> channels_;
    std::deque<std::string> played_;
    long playedCount_ = 0;
};

}  // namespace platform
