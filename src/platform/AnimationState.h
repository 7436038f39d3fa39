#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/SkeletonData.h"
#include "platform/SkeletonPose.h"

namespace platform {

// One animation playing on a track.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    // Playback speed of this entry.
    float timeScale = 1;
    float time = 0;
    float duration = 0;
    // A finished entry that does not loop; it holds its last pose.
    bool complete = false;
};

// Tracks of playing animations of one skeleton, advanced by the scaled frame time. Tracks are
// applied in increasing number, so a higher track wins where two animate the same thing.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr)
        : data_(std::move(data)) {}

    // Starts `animation` on `track`, replacing what played there. Returns the new entry, or null
    // when the skeleton has no such animation.
    TrackEntry* SetAnimation(int track, const std::string& animation, bool loop);
    TrackEntry* Current(int track);
    void Update(float seconds);
    // Seconds of the (scaled) frame time until the pose shown changes or an entry reaches its
    // end: 0 while an entry shows every frame's own pose, infinity when every entry is done.
    float SecondsUntilChange() const;
    // The skeleton posed by every track; none without skeleton data.
    const std::vector<SkeletonDrawItem>& DrawItems(Color tint) const;

    // Called each time an entry reaches its end (every loop, for a looping entry).
    std::vector<std::function<void(TrackEntry&)>> onComplete;
    // How many poses a second are shown, each held until the next; 0 shows every frame's own.
    // The timing (and every completion notice) stays that of the frames: a slow, gentle loop
    // looks the same in fewer poses, and the picture changes less often.
    float posesPerSecond = 0;
    // Seconds without the player's touch after which a skeleton that only loops (shows life, not
    // an event) ends its loop and holds that pose until the next touch: a screen waiting for a
    // player who looked away is not drawn again. 0: it never holds.
    float holdAfterSeconds = 0;
    // The (scaled) seconds until the first looping entry ends its loop; infinity when an entry
    // plays that does not loop, or none plays.
    float SecondsToLoopEnd() const;

private:
    // The time of the pose shown for `entry`.
    float PoseTime(const TrackEntry& entry) const;
    // Whether the last pose worked out is the one every track shows now.
    bool ShowsPose(Color tint) const;

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, std::unique_ptr<TrackEntry>> tracks_;
    // The last pose worked out: each track's animation and time in track order, and the tint.
    mutable std::vector<std::pair<std::string, float>> posedTracks_;
    mutable Color posedTint_;
    mutable bool posed_ = false;
    mutable std::vector<SkeletonDrawItem> posedItems_;
};

}  // namespace platform
