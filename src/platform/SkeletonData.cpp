#include "platform/SkeletonData.h"

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& file,
                                                        const std::string& content) {
    nlohmann::json json = nlohmann::json::parse(content, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Animation file '" + file + "' is not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    auto animations = json.find("animations");
    if (animations == json.end() || !animations->is_object()) {
        Log::Error("Animation file '" + file + "' has no \"animations\" object");
        return nullptr;
    }
    for (const auto& [name, animation] : animations->items()) {
        auto duration = animation.find("duration");
        if (!animation.is_object() || duration == animation.end() || !duration->is_number() ||
            duration->get<double>() < 0) {
            Log::Error("Animation file '" + file + "': animation '" + name +
                       "' needs a duration of zero or more seconds");
            return nullptr;
        }
        data->animations[name].duration = duration->get<float>();
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    auto cached = cache.find(name);
    if (cached != cache.end()) {
        return cached->second;
    }
    const std::string file = "anim/" + name + ".json";
    std::shared_ptr<const SkeletonData> data;
    if (std::optional<std::string> content = Assets::Read(file)) {
        data = Parse(file, *content);
    }
    cache[name] = data;
    return data;
}

}  // namespace platform
