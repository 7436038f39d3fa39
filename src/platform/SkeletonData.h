#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform {

// The animations of one skeleton, loaded from "anim/<name>.json".
struct SkeletonData {
    struct Animation {
        float duration = 0;
    };
    std::map<std::string, Animation> animations;

    // Parses the file content; null (with an error naming the file) when it is malformed.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& file,
                                                     const std::string& content);
    // Loads and caches the skeleton `name`; null when the file is missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
};

}  // namespace platform
