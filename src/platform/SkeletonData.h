#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"

namespace platform {

// A skeleton and its animations, loaded from "anim/<name>.json".
//
// The file is one JSON object:
//   "bones":  [{"name", "parent"?, "x"?, "y"?, "rotation"?, "scaleX"?, "scaleY"?}, ...]
//             the setup pose; positions in canvas units relative to the parent, rotation in
//             degrees counter-clockwise (y points up). A bone without a parent hangs from the
//             graphic's object.
//   "slots":  [{"name", "bone", "sprite", "width", "height", "color"?: [r, g, b, a]}, ...]
//             one sprite each, centred on its bone, drawn in the listed order.
//   "animations": {"<name>": {"duration"?, "bones"?: {...}, "slots"?: {...}}}
//             "bones": {"<bone>": {"rotation": [{"time", "angle"}], "translation": [{"time", "x",
//             "y"}], "scale": [{"time", "x", "y"}]}} and "slots": {"<slot>": {"color": [{"time",
//             "color": [r, g, b, a]}], "alpha": [{"time", "alpha"}]}}. Every key may carry
//             "curve": "linear" (the default) or "stepped", the way to its next key.
//             The duration defaults to the time of the last key.
// Rotation and translation keys are added to the setup pose, scale keys multiply it; colour and
// alpha keys replace the slot's colour and alpha.
struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // always an earlier bone, so a pose is computed in one pass
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color color;
        std::string sprite;
        Vec2 size;
    };

    enum class Curve { Linear, Stepped };
    struct Key {
        float time = 0;
        float value[4] = {};  // angle; x, y; or r, g, b, a; or alpha
        Curve curve = Curve::Linear;
    };
    enum class Property { Rotation, Translation, Scale, Color, Alpha };
    struct Timeline {
        Property property = Property::Rotation;
        int target = 0;         // the bone, or for colour and alpha the slot
        std::vector<Key> keys;  // times strictly increasing
    };
    struct Animation {
        float duration = 0;
        std::vector<Timeline> timelines;
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, Animation> animations;

    // Limits on what a file may hold, so that a broken file cannot make the game slow.
    static constexpr int kMaxBones = 256;
    static constexpr int kMaxSlots = 256;
    static constexpr int kMaxAnimations = 64;
    static constexpr int kMaxKeys = 1024;
    static constexpr int kMaxNesting = 12;
    static constexpr std::size_t kMaxNameLength = 64;
    static constexpr float kMaxSeconds = 600;
    static constexpr float kMaxSize = 4096;
    static constexpr float kMaxCoordinate = 100000;

    // Parses the file content; null, with one error naming the file and the fault, when it is
    // malformed.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& file,
                                                     const std::string& content);
    // Loads and caches the skeleton `name`; null when the file is missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
};

}  // namespace platform
