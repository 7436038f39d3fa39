#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/SkeletonData.h"

namespace platform {

// One drawable piece of a posed skeleton, in canvas units relative to the graphic's object (y
// up). The sprite is drawn centred on `position`, `size` times `scale` large, turned
// `rotationDegrees` counter-clockwise, and tinted by `color`.
struct SkeletonDrawItem {
    std::string sprite;
    Vec2 position;
    Vec2 size;
    Vec2 scale{1, 1};
    float rotationDegrees = 0;
    Color color;
};

// The bones and slot colours of a skeleton at one instant: the setup pose, changed by the
// animations applied to it.
class SkeletonPose {
  public:
    explicit SkeletonPose(const SkeletonData& data);

    // Sets what the animation's timelines hold at `time` seconds; the rest stays as it was.
    void Apply(const SkeletonData::Animation& animation, float time);
    // Every slot's sprite in drawing order, its colour multiplied by `tint`.
    std::vector<SkeletonDrawItem> DrawItems(Color tint) const;

  private:
    struct Local {
        float x, y, rotation, scaleX, scaleY;
    };
    const SkeletonData& data_;
    std::vector<Local> bones_;
    std::vector<Color> slots_;
};

}  // namespace platform
