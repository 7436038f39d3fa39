#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SkeletonData.h"

namespace platform {

// One animation playing on a track.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    // Playback speed of this entry.
    float timeScale = 1;
    float time = 0;
    float duration = 0;
    bool complete = false;
};

// Tracks of playing animations, advanced by the scaled frame time.
class AnimationState {
public:
    // Starts `animation` on `track`, replacing what played there. Returns the new entry, or null
    // when the skeleton has no such animation.
    TrackEntry* SetAnimation(int track, const std::string& animation, bool loop);
    TrackEntry* Current(int track);
    void Update(float seconds);

    // Called each time an entry reaches its end (every loop, for a looping entry).
    std::vector<std::function<void(TrackEntry&)>> onComplete;

private:
    friend class SkeletonGraphic;
    std::shared_ptr<const SkeletonData> data_;
    std::map<int, std::unique_ptr<TrackEntry>> tracks_;
};

// One drawable piece of a posed skeleton, in canvas units relative to the graphic's object.
struct SkeletonDrawItem {
    std::string sprite;
    Vec2 position;
    Vec2 size;
    Vec2 scale{1, 1};
    float rotationDegrees = 0;
    Color color;
};

// A skeletal animation drawn on the canvas, tinted by `color`.
class SkeletonGraphic : public Component {
public:
    explicit SkeletonGraphic(std::string skeleton = "");

    const std::string& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }
    Color color;

    void Update() override;
    // The attachments of the current pose, in drawing order, already tinted by `color`.
    std::vector<SkeletonDrawItem> DrawItems() const;

private:
    std::string skeleton_;
    AnimationState state_;
};

}  // namespace platform
