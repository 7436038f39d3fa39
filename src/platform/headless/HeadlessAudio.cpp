/*
 * Plays clips without sound by counting down their lengths. Starting a clip yields a channel index
 * that the other calls take; advancing the clock uses up the remaining time, from which the
 * playing state is read.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/AudioClips.h"

namespace platform {

int HeadlessAudio::Play(const std::string& clip, bool loop) {
    const float length = AudioClipLength(clip);
    // A clip without length is neither started nor counted. The -1 is out of range for the other
    // calls, which ignore it.
    if (length <= 0) {
        return -1;
    }
    played_.push_back(clip);
    if (played_.size() > kPlayedKept) {
        played_.pop_front();
    }
    ++playedCount_;
    Channel channel{length, loop, false, true};
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // Only a stopped channel is reused; a clip that has run out keeps its index until Stop.
        if (!channels_[i].active) {
            channels_[i] = channel;
            return static_cast<int>(i);
        }
    }
    channels_.push_back(channel);
    return static_cast<int>(channels_.size() - 1);
}

void HeadlessAudio::Pause(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) {
        channels_[channel].paused = true;
    }
}

void HeadlessAudio::Resume(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) {
        channels_[channel].paused = false;
    }
}

void HeadlessAudio::Stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) {
        channels_[channel].active = false;
    }
}

bool HeadlessAudio::IsPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        return false;
    }
    const Channel& c = channels_[channel];
    return c.active && !c.paused && (c.loop || c.remaining > 0);
}

void HeadlessAudio::Advance(float seconds) {
    for (Channel& channel : channels_) {
        // Looping clips need no countdown, since IsPlaying ignores their remaining time.
        if (channel.active && !channel.paused && !channel.loop) {
            channel.remaining -= seconds;
        }
    }
}

}  // namespace platform
