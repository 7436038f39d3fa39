/*
 * Plays one clip on the world's audio device and remembers its channel; below 0 there is none to
 * resume, pause or stop.
 */
#include "platform/ui/AudioSource.h"

#include "platform/World.h"

namespace platform {

void AudioSource::Play() {
    AudioDevice& audio = world().audio();
    if (paused_ && channel_ >= 0) {
        audio.Resume(channel_);
    } else {
        // Playing again without a pause restarts the clip, giving up the old channel first.
        if (channel_ >= 0) {
            audio.Stop(channel_);
        }
        channel_ = audio.Play(clip, loop);
    }
    paused_ = false;
}

void AudioSource::Pause() {
    if (channel_ >= 0 && !paused_) {
        world().audio().Pause(channel_);
        paused_ = true;
    }
}

bool AudioSource::IsPlaying() const {
    return channel_ >= 0 && !paused_ && world().audio().IsPlaying(channel_);
}

void AudioSource::OnDestroy() {
    if (channel_ >= 0) {
        world().audio().Stop(channel_);
        channel_ = -1;
    }
}

}  // namespace platform
