#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

// One sound of a screen: a clip played through the world's audio device.
class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;

    // Starts the clip, or resumes it where it was paused.
    void Play();
    void Pause();
    bool IsPlaying() const;
    void OnDestroy() override;

private:
    int channel_ = -1;
    bool paused_ = false;
};

}  // namespace platform
