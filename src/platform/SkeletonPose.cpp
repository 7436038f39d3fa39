/*
 * Computes where and how the sprites of a skeleton are drawn at one moment. The constructor copies
 * the setup pose into bones_ and slots_, Apply overwrites entries with values sampled from an
 * animation, and DrawItems combines the bones down the hierarchy and turns every slot into a draw
 * item. Both lists run parallel to those in the SkeletonData and are indexed unchecked, so an
 * animation must come from the same skeleton. The pose keeps only a reference to that data, which
 * has to outlive it.
 */
#include "platform/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// The timeline's values at `time`: held before the first key and after the last, and between
// two keys moved the way the earlier key's curve says.
void Sample(const SkeletonData::Timeline& timeline, float time, float out[4]) {
    const auto& keys = timeline.keys;
    // Finds the first key later than `time`, so the moment of a key already belongs to that key.
    // The timeline must hold at least one key, in order of time.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const SkeletonData::Key& key) { return t < key.time; });
    if (next == keys.begin() || next == keys.end()) {
        const SkeletonData::Key& held = next == keys.begin() ? keys.front() : keys.back();
        std::copy(std::begin(held.value), std::end(held.value), out);
        return;
    }
    const SkeletonData::Key& from = *(next - 1);
    // Keys of 10 at 1 second and 20 at 3 seconds give t = 0.25 at 1.5 seconds, and so 12.5; a
    // stepped key stays at 10 until 3.
    float t = from.curve == SkeletonData::Curve::Stepped
                  ? 0
                  : (time - from.time) / (next->time - from.time);
    // Angles are blended as plain numbers: from 350 to 10 the way leads through 180, not across
    // 360.
    for (int i = 0; i < 4; ++i) {
        out[i] = from.value[i] + (next->value[i] - from.value[i]) * t;
    }
}

// A bone's placement in the graphic's space: the linear part (a b; c d) and the origin.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

constexpr float kRadians = std::numbers::pi_v<float> / 180;

}  // namespace

SkeletonPose::SkeletonPose(const SkeletonData& data) : data_(data) {
    for (const SkeletonData::Bone& bone : data.bones) {
        bones_.push_back({bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY});
    }
    for (const SkeletonData::Slot& slot : data.slots) {
        slots_.push_back(slot.color);
    }
}

// Works from the setup values, not the current ones, so repeated calls do not add up: a setup
// rotation of 30 with a key of 15 is 45 each time. Where two animations drive the same property of
// a target, the later call wins.
void SkeletonPose::Apply(const SkeletonData::Animation& animation, float time) {
    using Property = SkeletonData::Property;
    float v[4];
    for (const SkeletonData::Timeline& timeline : animation.timelines) {
        Sample(timeline, time, v);
        const SkeletonData::Bone& setup = data_.bones[timeline.target];
        switch (timeline.property) {
            case Property::Rotation:
                bones_[timeline.target].rotation = setup.rotation + v[0];
                break;
            case Property::Translation:
                bones_[timeline.target].x = setup.x + v[0];
                bones_[timeline.target].y = setup.y + v[1];
                break;
            case Property::Scale:
                bones_[timeline.target].scaleX = setup.scaleX * v[0];
                bones_[timeline.target].scaleY = setup.scaleY * v[1];
                break;
            case Property::Color:
                slots_[timeline.target] = Color{v[0], v[1], v[2], v[3]};
                break;
            // Sets only the alpha, so it has to follow a colour timeline of the same slot;
            // ParseAnimation lists them that way.
            case Property::Alpha:
                slots_[timeline.target].a = v[0];
                break;
        }
    }
}

std::vector<SkeletonDrawItem> SkeletonPose::DrawItems(Color tint) const {
    // Parents come before their children, so one pass places every bone.
    std::vector<Affine> world(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Local& local = bones_[i];
        float cos = std::cos(local.rotation * kRadians);
        float sin = std::sin(local.rotation * kRadians);
        // Scales along the bone's own axes first, then turns, then moves.
        Affine own{cos * local.scaleX,
                   -sin * local.scaleY,
                   sin * local.scaleX,
                   cos * local.scaleY,
                   local.x,
                   local.y};
        int parent = data_.bones[i].parent;
        if (parent < 0) {
            world[i] = own;
            continue;
        }
        // Applies the parent after the bone's own placement. Under a parent at (10, 0) turned by
        // 90 degrees, a bone at x = 5 lands at (10, 5).
        const Affine& p = world[parent];
        world[i] = {p.a * own.a + p.b * own.c,       p.a * own.b + p.b * own.d,
                    p.c * own.a + p.d * own.c,       p.c * own.b + p.d * own.d,
                    p.a * own.x + p.b * own.y + p.x, p.c * own.x + p.d * own.y + p.y};
    }
    std::vector<SkeletonDrawItem> items;
    items.reserve(data_.slots.size());
    for (std::size_t i = 0; i < data_.slots.size(); ++i) {
        const SkeletonData::Slot& slot = data_.slots[i];
        const Affine& bone = world[slot.bone];
        // Split the bone's linear part into a turn and a scale along the turned axes; a mirror
        // shows as a negative vertical scale.
        float scaleX = std::hypot(bone.a, bone.c);
        // The determinant brings back the sign that the length in scaleX loses. A lone bone with
        // scaleX -1 comes out as scale (1, -1) with half a turn, which looks the same. At scaleX 0
        // there is nothing to divide by, so the length of the second axis is taken.
        float scaleY =
            scaleX > 0 ? (bone.a * bone.d - bone.b * bone.c) / scaleX : std::hypot(bone.b, bone.d);
        const Color& own = slots_[i];
        // The item holds its own copy of the sprite name and numbers, so it stays usable after the
        // pose is gone.
        items.push_back({slot.sprite,
                         {bone.x, bone.y},
                         slot.size,
                         {scaleX, scaleY},
                         std::atan2(bone.c, bone.a) / kRadians,
                         {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a}});
    }
    return items;
}

}  // namespace platform
