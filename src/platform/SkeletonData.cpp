/*
 * Turns the text of a skeleton file into a checked SkeletonData, or into null with one logged
 * error. Parse turns away oversized, overly nested and non-JSON text, then hands the JSON tree to
 * a Parser. The Parser reads bones first, slots next and animations last, because slots name bones
 * and animations name both; the names become indices through two maps filled on the way. A broken
 * rule is thrown as a Fault, which Parse catches and logs. Load puts a cache in front of this, so
 * that it reads the file of a name at most once.
 */
#include "platform/SkeletonData.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The first fault found in a file; the parser stops there.
struct Fault {
    // The path to the faulty value, built up on the way down, as in
    // animations.run.slots.hat.color[2].time.
    std::string where;
    std::string what;
};

// Deepest nesting of arrays and objects, counted before parsing so that a hostile file never
// reaches the JSON parser's recursion.
int NestingDepth(const std::string& text) {
    // Counts brackets without checking that they match; the JSON parser judges that later. For
    // {"a": [1, "[["]} the result is 2, as the brackets inside the string do not count.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the character after the backslash, so that an escaped quote does not end the
            // string and let its brackets be counted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Reads one JSON tree into data_ and is used up by it: Run moves data_ out at the end, so each
// tree needs a new Parser. The first broken rule leaves Run by a throw, so half-filled data never
// gets out.
class Parser {
  public:
    SkeletonData Run(const Json& root) {
        RequireObject(root, "top level", {"bones", "slots", "animations"});
        ParseBones(Field(root, "bones", "top level"));
        ParseSlots(Field(root, "slots", "top level"));
        const Json& animations = Field(root, "animations", "top level");
        // The empty list lets every key pass, as the keys here are animation names chosen by the
        // file.
        RequireObject(animations, "animations", {});
        if (animations.size() > SkeletonData::kMaxAnimations) {
            throw Fault{"animations", "more than " + std::to_string(SkeletonData::kMaxAnimations) +
                                          " animations"};
        }
        // A name written twice in the file is already a single entry in the JSON object, so no
        // animation overwrites another here.
        for (const auto& [name, animation] : animations.items()) {
            CheckName(name, "animations");
            data_.animations[name] = ParseAnimation(animation, "animations." + name);
        }
        // A member is not moved on return by itself; without the move the whole skeleton would be
        // copied.
        return std::move(data_);
    }

  private:
    // Refuses unknown fields too, so that a misspelt optional field such as "rotaton" is reported
    // rather than silently replaced by its default. An empty `allowed` means that the keys are
    // names, which the caller checks.
    static void RequireObject(const Json& value, const std::string& where,
                              std::initializer_list<const char*> allowed) {
        if (!value.is_object()) {
            throw Fault{where, "must be an object"};
        }
        if (allowed.size() == 0) {
            return;
        }
        for (const auto& [key, unused] : value.items()) {
            bool known = false;
            for (const char* name : allowed) {
                known = known || key == name;
            }
            if (!known) {
                throw Fault{where, "unknown field \"" + key + "\""};
            }
        }
    }

    // Returns a reference into the JSON tree, which Parse keeps until Run is done. Call
    // RequireObject first: on a value that is no object, find yields nothing and the fault would
    // speak of a missing field.
    static const Json& Field(const Json& object, const char* key, const std::string& where) {
        auto found = object.find(key);
        if (found == object.end()) {
            throw Fault{where, std::string("missing \"") + key + "\""};
        }
        return *found;
    }

    // The limit is inclusive: with 256 allowed, 256 entries pass and 257 do not. The callers need
    // only the checks and go on using the value they passed in.
    static const Json& Array(const Json& value, const std::string& where, int maxSize) {
        if (!value.is_array()) {
            throw Fault{where, "must be an array"};
        }
        if (value.size() > static_cast<std::size_t>(maxSize)) {
            throw Fault{where, "more than " + std::to_string(maxSize) + " entries"};
        }
        return value;
    }

    static float Number(const Json& value, const std::string& where, float min, float max) {
        if (!value.is_number()) {
            throw Fault{where, "must be a number"};
        }
        // The range is checked on the double, both ends included, so the conversion to float below
        // only sees values that fit.
        double number = value.get<double>();
        if (!std::isfinite(number) || number < min || number > max) {
            throw Fault{where, "must be from " + Text(min) + " to " + Text(max)};
        }
        return static_cast<float>(number);
    }

    // Only an absent field takes the fallback; a null or a value of another type goes to Number
    // and is a fault. The fallback is not checked, so callers have to pass one within the limits.
    static float OptionalNumber(const Json& object, const char* key, const std::string& where,
                                float fallback, float min, float max) {
        auto found = object.find(key);
        return found == object.end() ? fallback : Number(*found, where + "." + key, min, max);
    }

    static std::string String(const Json& value, const std::string& where) {
        if (!value.is_string()) {
            throw Fault{where, "must be a string"};
        }
        std::string text = value.get<std::string>();
        CheckName(text, where);
        return text;
    }

    // The length is counted in bytes, so in UTF-8 a letter outside ASCII uses up more than one.
    static void CheckName(const std::string& name, const std::string& where) {
        if (name.empty() || name.size() > SkeletonData::kMaxNameLength) {
            throw Fault{where, "names must have 1 to " +
                                   std::to_string(SkeletonData::kMaxNameLength) + " characters"};
        }
    }

    // Shortens the six decimals of std::to_string for messages: 600.000000 loses its zeros, then
    // the bare point, and reads 600. The point stops the erasing, so the zeros of 600 itself stay.
    static std::string Text(float number) {
        std::string text = std::to_string(number);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    static Color ParseColor(const Json& value, const std::string& where) {
        // All four channels are required, alpha too. Each lies from 0 to 1, and a fault names the
        // channel by its index, as in color[3].
        if (!value.is_array() || value.size() != 4) {
            throw Fault{where, "a colour must be an array [r, g, b, a]"};
        }
        float channel[4];
        for (int i = 0; i < 4; ++i) {
            channel[i] = Number(value[i], where + "[" + std::to_string(i) + "]", 0, 1);
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }

    // Works in three steps: it reads the bones as listed, resolves the parent names, then
    // renumbers the bones. Names are resolved only after the whole list is read, so a file may
    // list a child before its parent. `index` holds places in the file, boneIndex_ the final ones.
    void ParseBones(const Json& bones) {
        Array(bones, "bones", SkeletonData::kMaxBones);
        std::vector<SkeletonData::Bone> listed;
        std::vector<std::string> parentNames;
        std::map<std::string, int> index;
        constexpr float big = SkeletonData::kMaxCoordinate;
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const Json& bone = bones[i];
            std::string where = "bones[" + std::to_string(i) + "]";
            RequireObject(bone, where,
                          {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
            SkeletonData::Bone parsed;
            parsed.name = String(Field(bone, "name", where), where + ".name");
            parsed.x = OptionalNumber(bone, "x", where, 0, -big, big);
            parsed.y = OptionalNumber(bone, "y", where, 0, -big, big);
            parsed.rotation = OptionalNumber(bone, "rotation", where, 0, -big, big);
            parsed.scaleX = OptionalNumber(bone, "scaleX", where, 1, -big, big);
            parsed.scaleY = OptionalNumber(bone, "scaleY", where, 1, -big, big);
            auto parent = bone.find("parent");
            parentNames.push_back(parent == bone.end() ? "" : String(*parent, where + ".parent"));
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // name is noticed.
            if (!index.emplace(parsed.name, static_cast<int>(i)).second) {
                throw Fault{where, "a second bone named '" + parsed.name + "'"};
            }
            listed.push_back(std::move(parsed));
        }
        std::vector<int> parents(listed.size(), -1);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // String refuses an empty name, so an empty entry can only stand for a bone without a
            // parent; it keeps -1.
            if (parentNames[i].empty()) {
                continue;
            }
            auto found = index.find(parentNames[i]);
            if (found == index.end()) {
                throw Fault{"bones[" + std::to_string(i) + "].parent",
                            "'" + parentNames[i] + "' is not a bone"};
            }
            parents[i] = found->second;
        }
        // Put every parent before its children; a bone that never becomes ready is on a cycle.
        std::vector<int> order(listed.size(), -1);
        // For hand (parent arm), arm (parent root) and root, listed in that order, the parents are
        // 1, 2 and -1. The first pass places root as 0, the second arm as 1, the third hand as 2.
        // A list already in order takes one pass and keeps its numbers.
        std::size_t placed = 0;
        while (placed < listed.size()) {
            std::size_t before = placed;
            for (std::size_t i = 0; i < listed.size(); ++i) {
                if (order[i] < 0 && (parents[i] < 0 || order[parents[i]] >= 0)) {
                    order[i] = static_cast<int>(placed++);
                }
            }
            // A pass that places nothing would repeat forever, so it has to end in the throw
            // below. The outer loop runs only while bones are missing, so an unplaced one is
            // found.
            if (placed == before) {
                for (std::size_t i = 0; i < listed.size(); ++i) {
                    if (order[i] < 0) {
                        throw Fault{"bones",
                                    "'" + listed[i].name +
                                        "' is its own ancestor (the parents form a cycle)"};
                    }
                }
            }
        }
        data_.bones.resize(listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // Translates the parent from its place in the file to its final place. The name goes
            // into boneIndex_ before the bone is moved away, so these lines must keep their order.
            listed[i].parent = parents[i] < 0 ? -1 : order[parents[i]];
            boneIndex_[listed[i].name] = order[i];
            data_.bones[order[i]] = std::move(listed[i]);
        }
    }

    // Needs a complete boneIndex_ and fills slotIndex_ for the animations. The slots are not
    // renumbered as the bones are: their order in the file is the drawing order, so the index of a
    // slot is its place in the list.
    void ParseSlots(const Json& slots) {
        Array(slots, "slots", SkeletonData::kMaxSlots);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Json& slot = slots[i];
            std::string where = "slots[" + std::to_string(i) + "]";
            RequireObject(slot, where, {"name", "bone", "sprite", "width", "height", "color"});
            SkeletonData::Slot parsed;
            parsed.name = String(Field(slot, "name", where), where + ".name");
            parsed.bone =
                BoneIndex(String(Field(slot, "bone", where), where + ".bone"), where + ".bone");
            parsed.sprite = String(Field(slot, "sprite", where), where + ".sprite");
            // A size may be zero but not negative; mirroring comes from a negative scale on the
            // bone.
            parsed.size.x =
                Number(Field(slot, "width", where), where + ".width", 0, SkeletonData::kMaxSize);
            parsed.size.y =
                Number(Field(slot, "height", where), where + ".height", 0, SkeletonData::kMaxSize);
            if (auto color = slot.find("color"); color != slot.end()) {
                parsed.color = ParseColor(*color, where + ".color");
            }
            if (!slotIndex_.emplace(parsed.name, static_cast<int>(i)).second) {
                throw Fault{where, "a second slot named '" + parsed.name + "'"};
            }
            data_.slots.push_back(std::move(parsed));
        }
    }

    // Gives the place after renumbering, so it can be asked only once ParseBones has finished.
    int BoneIndex(const std::string& name, const std::string& where) const {
        auto found = boneIndex_.find(name);
        if (found == boneIndex_.end()) {
            throw Fault{where, "'" + name + "' is not a bone"};
        }
        return found->second;
    }

    int SlotIndex(const std::string& name, const std::string& where) const {
        auto found = slotIndex_.find(name);
        if (found == slotIndex_.end()) {
            throw Fault{where, "'" + name + "' is not a slot"};
        }
        return found->second;
    }

    // Flattens the nested "bones" and "slots" objects into one list of timelines. `lastKey` goes
    // through each ParseTimeline call and grows to the latest key time, which is why the duration
    // is read last. With timelines ending at 1.5 and 2 seconds and no "duration" the result is 2;
    // without timelines it is 0.
    SkeletonData::Animation ParseAnimation(const Json& animation, const std::string& where) {
        RequireObject(animation, where, {"duration", "bones", "slots"});
        SkeletonData::Animation parsed;
        float lastKey = 0;
        using Property = SkeletonData::Property;
        if (auto bones = animation.find("bones"); bones != animation.end()) {
            RequireObject(*bones, where + ".bones", {});
            for (const auto& [name, timelines] : bones->items()) {
                std::string at = where + ".bones." + name;
                int bone = BoneIndex(name, at);
                RequireObject(timelines, at, {"rotation", "translation", "scale"});
                // The timelines follow this list, not the order in the file. A property without
                // keys gets no timeline, so a pose leaves it as it was.
                for (auto [key, property] : {std::pair{"rotation", Property::Rotation},
                                             std::pair{"translation", Property::Translation},
                                             std::pair{"scale", Property::Scale}}) {
                    if (auto keys = timelines.find(key); keys != timelines.end()) {
                        parsed.timelines.push_back(
                            ParseTimeline(*keys, at + "." + key, property, bone, lastKey));
                    }
                }
            }
        }
        if (auto slots = animation.find("slots"); slots != animation.end()) {
            RequireObject(*slots, where + ".slots", {});
            for (const auto& [name, timelines] : slots->items()) {
                std::string at = where + ".slots." + name;
                int slot = SlotIndex(name, at);
                RequireObject(timelines, at, {"color", "alpha"});
                // Colour has to come before alpha: a colour key sets all four channels, so in the
                // other order it would overwrite the alpha that the alpha timeline has just set.
                for (auto [key, property] :
                     {std::pair{"color", Property::Color}, std::pair{"alpha", Property::Alpha}}) {
                    if (auto keys = timelines.find(key); keys != timelines.end()) {
                        parsed.timelines.push_back(
                            ParseTimeline(*keys, at + "." + key, property, slot, lastKey));
                    }
                }
            }
        }
        // A given duration is held only to the range, not to the keys, so it may end before the
        // last key or after it.
        parsed.duration =
            OptionalNumber(animation, "duration", where, lastKey, 0, SkeletonData::kMaxSeconds);
        return parsed;
    }

    // `target` is an index the caller has already resolved, into the bones or the slots depending
    // on `property`. `lastKey` is raised when this timeline ends later, and never lowered.
    SkeletonData::Timeline ParseTimeline(const Json& keys, const std::string& where,
                                         SkeletonData::Property property, int target,
                                         float& lastKey) {
        using Property = SkeletonData::Property;
        Array(keys, where, SkeletonData::kMaxKeys);
        // Sampling a pose takes the first or the last key without asking whether there is one, so
        // an empty timeline must not get through.
        if (keys.empty()) {
            throw Fault{where, "needs at least one key"};
        }
        SkeletonData::Timeline timeline{property, target, {}};
        constexpr float big = SkeletonData::kMaxCoordinate;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Json& key = keys[i];
            std::string at = where + "[" + std::to_string(i) + "]";
            SkeletonData::Key parsed;
            // Each property fills value[4] from the front and leaves the rest at the 0 that Key
            // starts with. The allowed fields differ too, so an "angle" in a scale key is a fault.
            switch (property) {
                case Property::Rotation:
                    RequireObject(key, at, {"time", "curve", "angle"});
                    parsed.value[0] = Number(Field(key, "angle", at), at + ".angle", -big, big);
                    break;
                case Property::Translation:
                case Property::Scale:
                    RequireObject(key, at, {"time", "curve", "x", "y"});
                    parsed.value[0] = Number(Field(key, "x", at), at + ".x", -big, big);
                    parsed.value[1] = Number(Field(key, "y", at), at + ".y", -big, big);
                    break;
                case Property::Color: {
                    RequireObject(key, at, {"time", "curve", "color"});
                    Color color = ParseColor(Field(key, "color", at), at + ".color");
                    parsed.value[0] = color.r;
                    parsed.value[1] = color.g;
                    parsed.value[2] = color.b;
                    parsed.value[3] = color.a;
                    break;
                }
                case Property::Alpha:
                    RequireObject(key, at, {"time", "curve", "alpha"});
                    parsed.value[0] = Number(Field(key, "alpha", at), at + ".alpha", 0, 1);
                    break;
            }
            const Json& time = Field(key, "time", at);
            // Caught ahead of Number only for a plainer message; the range given to Number would
            // refuse it as well.
            if (time.is_number() && time.get<double>() < 0) {
                throw Fault{at + ".time", "must not be negative"};
            }
            parsed.time = Number(time, at + ".time", 0, SkeletonData::kMaxSeconds);
            // Compared as floats, after rounding: 100 and 100.000001 seconds become the same float
            // and are refused. This strict order keeps the sampling from dividing by a gap of zero
            // between two keys.
            if (i > 0 && parsed.time <= timeline.keys.back().time) {
                throw Fault{at + ".time", "keys must be in order of increasing time"};
            }
            // An unknown word is a fault and does not fall back to linear; only an absent field
            // leaves the default of Key.
            if (auto curve = key.find("curve"); curve != key.end()) {
                std::string name = curve->is_string() ? curve->get<std::string>() : "";
                if (name != "linear" && name != "stepped") {
                    throw Fault{at + ".curve", "must be \"linear\" or \"stepped\""};
                }
                parsed.curve =
                    name == "stepped" ? SkeletonData::Curve::Stepped : SkeletonData::Curve::Linear;
            }
            timeline.keys.push_back(parsed);
        }
        lastKey = std::max(lastKey, timeline.keys.back().time);
        return timeline;
    }

    // The two maps lead from a name to an index in data_.bones and data_.slots. They go away with
    // the Parser; afterwards the indices alone link slots and timelines to their targets.
    SkeletonData data_;
    std::map<std::string, int> boneIndex_;
    std::map<std::string, int> slotIndex_;
};

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& file,
                                                        const std::string& content) {
    // The nullptr converts to the returned pointer, so each failing path below is a single return
    // that logs one error.
    auto fail = [&](const std::string& what) {
        Log::Error("Animation file '" + file + "': " + what);
        return nullptr;
    };
    if (content.size() > Assets::kMaxAssetBytes) {
        return fail("larger than " + std::to_string(Assets::kMaxAssetBytes) + " bytes");
    }
    // The format itself needs at most 8 levels, for the colour array in a key of a slot's
    // timeline, so the limit of 12 leaves some room.
    if (NestingDepth(content) > kMaxNesting) {
        return fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    // With `false` the library returns a discarded value for bad syntax instead of throwing, so
    // the catch below has to deal with Fault only.
    Json json = Json::parse(content, nullptr, false);
    if (json.is_discarded()) {
        return fail("not valid JSON");
    }
    try {
        return std::make_shared<const SkeletonData>(Parser().Run(json));
    } catch (const Fault& fault) {
        return fail(fault.where + ": " + fault.what);
    }
}

// Callers asking for the same name share one const object, which the cache keeps alive until the
// program ends.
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
    // A failure is stored as well: a missing or malformed file stays null for the rest of the run
    // and is not read again.
    cache[name] = data;
    return data;
}

}  // namespace platform
