#pragma once

#include <string>

namespace platform {

// The clips the game ships, with their lengths in seconds. The sound generator makes them this
// long, and the headless backend plays them for this long.
struct AudioClip {
    const char* name;
    float seconds;
};

inline constexpr AudioClip kAudioClips[] = {
    {"explosion", 0.25f},
    {"music", 32.0f},
};

// The length of the clip, or 0 when the game has no clip of that name.
inline float AudioClipLength(const std::string& name) {
    for (const AudioClip& clip : kAudioClips) {
        if (name == clip.name) {
            return clip.seconds;
        }
    }
    return 0;
}

}  // namespace platform
