/*
 * Checks how skeleton files are read, from JSON text to the items an animation draws. One valid
 * text is parsed and its fields compared; the malformed texts, many of them made from it by a
 * single replacement, must give a null result and exactly one error line. The shipped skeletons
 * are then loaded from the assets and checked for their animations, durations and sprites. Last,
 * the ball's explosion is played through an AnimationState to see when it shows. A LogCapture made
 * just before a parse or load collects the lines which that call logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/AnimationState.h"
#include "platform/Log.h"
#include "platform/SkeletonData.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::SkeletonData;

// A small valid skeleton; the malformed cases below each break one thing of it.
const char* kValid = R"({
  "bones": [{"name": "arm", "parent": "root", "x": 5},
            {"name": "root", "rotation": 90}],
  "slots": [{"name": "hand", "bone": "arm", "sprite": "piece", "width": 10, "height": 20,
             "color": [1, 0.5, 0, 1]}],
  "animations": {
    "wave": {"bones": {"arm": {"rotation": [{"time": 0, "angle": 0},
                                            {"time": 0.75, "angle": 30, "curve": "stepped"}]}},
             "slots": {"hand": {"alpha": [{"time": 0.25, "alpha": 0.5}]}}},
    "fixed": {"duration": 2}
  }
})";

TEST(SkeletonData, ParsesBonesSlotsAndTimelines) {
    LogCapture log;
    auto data = SkeletonData::Parse("anim/test.json", kValid);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.lines().empty());
    // Parents are put before their children whatever the file's order.
    ASSERT_EQ(data->bones.size(), 2u);
    // The file lists arm first, yet root gets index 0 and arm index 1. Slots and timelines refer
    // to bones by these sorted indices, and -1 marks a bone without a parent.
    EXPECT_EQ(data->bones[0].name, "root");
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_FLOAT_EQ(data->bones[0].rotation, 90);
    EXPECT_EQ(data->bones[1].name, "arm");
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].x, 5);
    // The file gives no scale, so this is the default.
    EXPECT_FLOAT_EQ(data->bones[1].scaleX, 1);
    ASSERT_EQ(data->slots.size(), 1u);
    // Index 1 is arm in the sorted list, though it is entry 0 in the file.
    EXPECT_EQ(data->slots[0].bone, 1);
    EXPECT_EQ(data->slots[0].sprite, "piece");
    EXPECT_FLOAT_EQ(data->slots[0].size.y, 20);
    EXPECT_FLOAT_EQ(data->slots[0].color.g, 0.5f);

    const SkeletonData::Animation& wave = data->animations.at("wave");
    EXPECT_FLOAT_EQ(wave.duration, 0.75f);  // the last key's time
    // The bone's rotation comes before the slot's alpha, and the checks below depend on that
    // order.
    ASSERT_EQ(wave.timelines.size(), 2u);
    EXPECT_EQ(wave.timelines[0].property, SkeletonData::Property::Rotation);
    EXPECT_EQ(wave.timelines[0].target, 1);
    EXPECT_EQ(wave.timelines[0].keys[1].curve, SkeletonData::Curve::Stepped);
    EXPECT_EQ(wave.timelines[1].property, SkeletonData::Property::Alpha);
    // This animation has no keys, so its length can come from the duration field alone.
    EXPECT_FLOAT_EQ(data->animations.at("fixed").duration, 2);
}

// Changes the first occurrence only: replacing "bones" renames the top-level field and leaves the
// one inside the animation. If the text isn't found the test fails, so a case can't silently go on
// with an unbroken skeleton after kValid is edited. It uses EXPECT because gtest's ASSERT macros
// can't be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Gives the bones distinct names, b0, b1 and so on, and no parents, so that their number is the
// one thing that can be refused.
std::string ManyBones(int count) {
    // Appended piece by piece: GCC 12 warns wrongly about "literal" + std::string here.
    std::string json = R"({"bones": [)";
    for (int i = 0; i < count; ++i) {
        json += i ? "," : "";
        json += R"({"name": "b)";
        json += std::to_string(i);
        json += "\"}";
    }
    json += R"(], "slots": [], "animations": {}})";
    return json;
}

// The content is a std::string because several cases are put together at run time.
struct MalformedCase {
    const char* label;
    std::string content;
    const char* expected;  // part of the error line
};

TEST(SkeletonData, RejectsMalformedFilesWithOneErrorNamingFileAndFault) {
    const std::string valid = kValid;
    // Bones are numbered here by their place in the file, so arm is bones[0] and root bones[1],
    // the reverse of the sorted order. The cycle case makes root a child of arm, which is already
    // a child of root. Setting the second key's time to 0 makes it equal to the first, which shows
    // that equal times are refused too. The cases for bones and file size go one past the limit:
    // 257 bones, and 1048577 bytes.
    const MalformedCase cases[] = {
        {"not json", "{\"bones\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "top level: must be an object"},
        {"missing bones", R"({"slots": [], "animations": {}})", "top level: missing \"bones\""},
        {"unknown field", Replace(valid, R"("bones")", R"("bonez")"), "unknown field \"bonez\""},
        {"missing slots", R"({"bones": [], "animations": {}})", "missing \"slots\""},
        {"bones not array", R"({"bones": {}, "slots": [], "animations": {}})",
         "bones: must be an array"},
        {"bone without name", Replace(valid, R"("name": "arm", )", ""),
         "bones[0]: missing \"name\""},
        {"name of wrong type", Replace(valid, R"("name": "arm")", R"("name": 7)"),
         "bones[0].name: must be a string"},
        {"number of wrong type", Replace(valid, R"("x": 5)", R"("x": "5")"),
         "bones[0].x: must be a number"},
        {"unknown parent", Replace(valid, R"("parent": "root")", R"("parent": "torso")"),
         "bones[0].parent: 'torso' is not a bone"},
        {"cycle", Replace(valid, R"("rotation": 90)", R"("parent": "arm")"),
         "the parents form a cycle"},
        {"own parent", Replace(valid, R"("parent": "root")", R"("parent": "arm")"),
         "'arm' is its own ancestor"},
        {"duplicate bone", Replace(valid, R"("name": "root")", R"("name": "arm")"),
         "a second bone named 'arm'"},
        {"empty name", Replace(valid, R"("name": "root")", R"("name": "")"),
         "bones[1].name: names must have 1 to 64 characters"},
        {"slot on unknown bone", Replace(valid, R"("bone": "arm")", R"("bone": "leg")"),
         "slots[0].bone: 'leg' is not a bone"},
        {"slot without sprite", Replace(valid, R"("sprite": "piece", )", ""),
         "slots[0]: missing \"sprite\""},
        {"size beyond cap", Replace(valid, R"("width": 10)", R"("width": 1e6)"),
         "slots[0].width: must be from 0 to 4096"},
        {"negative size", Replace(valid, R"("height": 20)", R"("height": -1)"),
         "slots[0].height: must be from 0 to 4096"},
        {"short colour", Replace(valid, "[1, 0.5, 0, 1]", "[1, 0.5, 0]"),
         "slots[0].color: a colour must be an array [r, g, b, a]"},
        {"colour out of range", Replace(valid, "[1, 0.5, 0, 1]", "[1, 0.5, 0, 255]"),
         "slots[0].color[3]: must be from 0 to 1"},
        {"animation of unknown bone", Replace(valid, R"("bones": {"arm")", R"("bones": {"leg")"),
         "animations.wave.bones.leg: 'leg' is not a bone"},
        {"animation of unknown slot", Replace(valid, R"("slots": {"hand")", R"("slots": {"foot")"),
         "animations.wave.slots.foot: 'foot' is not a slot"},
        {"unknown timeline", Replace(valid, R"({"arm": {"rotation")", R"({"arm": {"spin")"),
         "animations.wave.bones.arm: unknown field \"spin\""},
        {"keys out of order", Replace(valid, R"("time": 0.75)", R"("time": 0)"),
         "rotation[1].time: keys must be in order of increasing time"},
        {"negative time", Replace(valid, R"("time": 0.25)", R"("time": -0.25)"),
         "alpha[0].time: must not be negative"},
        {"negative duration", Replace(valid, R"("duration": 2)", R"("duration": -2)"),
         "animations.fixed.duration: must be from 0 to 600"},
        {"key without value", Replace(valid, R"(, "angle": 30)", ""),
         "rotation[1]: missing \"angle\""},
        {"time of wrong type", Replace(valid, R"("time": 0.25)", R"("time": "soon")"),
         "alpha[0].time: must be a number"},
        {"empty timeline", Replace(valid, R"([{"time": 0.25, "alpha": 0.5}])", "[]"),
         "alpha: needs at least one key"},
        {"unknown curve", Replace(valid, R"("stepped")", R"("bouncy")"),
         "rotation[1].curve: must be \"linear\" or \"stepped\""},
        {"too many bones", ManyBones(SkeletonData::kMaxBones + 1), "bones: more than 256 entries"},
        {"nested too deep", std::string(40, '[') + std::string(40, ']'),
         "nested deeper than 12 levels"},
        {"larger than 1 MiB", std::string((1 << 20) + 1, ' '), "larger than 1048576 bytes"},
    };
    for (const MalformedCase& c : cases) {
        // Made anew for each case, so the count below covers this parse alone.
        LogCapture log;
        EXPECT_EQ(SkeletonData::Parse("anim/broken.json", c.content), nullptr) << c.label;
        // One fault must give one line, without further errors that follow from it. The assertion
        // also guards the access to lines()[0].
        ASSERT_EQ(log.lines().size(), 1u) << c.label;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error) << c.label;
        const std::string& line = log.lines()[0].text;
        EXPECT_NE(line.find("anim/broken.json"), std::string::npos) << c.label << ": " << line;
        // Looks for a part of the line, so the wording around the place and the fault may change
        // freely.
        EXPECT_NE(line.find(c.expected), std::string::npos) << c.label << ": " << line;
    }
}

TEST(SkeletonData, ManyBonesUpToTheCapAreAccepted) {
    // Together with the case of one bone more above, this pins the limit from both sides.
    EXPECT_NE(SkeletonData::Parse("anim/wide.json", ManyBones(SkeletonData::kMaxBones)), nullptr);
}

// The shortest and longest duration allowed for an animation, both ends included.
struct ShippedAnimation {
    const char* skeleton;
    const char* animation;
    float minSeconds;
    float maxSeconds;
};

TEST(SkeletonData, ShippedAnimationsLoadAndDrawOnlySpritesThatExist) {
    const ShippedAnimation shipped[] = {
        {"ball", "yokolma", 0.4f, 0.6f},
        {"logo", "animation", 1.5f, 2.0f},  // the splash is hidden after 120 frames
        {"loading", "loading", 0.5f, 2.0f},
        {"badguy", "idle", 1.0f, 4.0f},
    };
    for (const ShippedAnimation& s : shipped) {
        LogCapture log;
        auto data = SkeletonData::Load(s.skeleton);
        ASSERT_NE(data, nullptr) << s.skeleton;
        EXPECT_TRUE(log.lines().empty()) << s.skeleton;
        // Checked first because at() throws for a missing name, which would hide which skeleton is
        // at fault.
        ASSERT_TRUE(data->animations.contains(s.animation)) << s.skeleton;
        const float duration = data->animations.at(s.animation).duration;
        EXPECT_GE(duration, s.minSeconds) << s.skeleton;
        EXPECT_LE(duration, s.maxSeconds) << s.skeleton;
        // Without slots the loop below would pass without having checked a sprite.
        EXPECT_FALSE(data->slots.empty()) << s.skeleton;
        for (const SkeletonData::Slot& slot : data->slots) {
            // A slot names its sprite without folder or extension: "piece" stands for
            // sprites/piece.png in the assets.
            EXPECT_TRUE(std::filesystem::exists(std::string(FOURFALL_DEFAULT_ASSETS) + "/sprites/" +
                                                slot.sprite + ".png"))
                << s.skeleton << " draws the missing sprite " << slot.sprite;
        }
    }
}

TEST(SkeletonData, BallExplosionIsInvisibleBeforeItStartsAndAfterItEnds) {
    // Every ball carries the explosion graphic from the start, so it must not show until used.
    auto data = SkeletonData::Load("ball");
    ASSERT_NE(data, nullptr);
    platform::AnimationState state(data);
    // Counts the drawn items whose alpha is above 0.01, so a faint remainder of a fade counts as
    // hidden.
    auto visible = [&] {
        int count = 0;
        for (const auto& item : state.DrawItems(platform::Color{})) {
            count += item.color.a > 0.01f ? 1 : 0;
        }
        return count;
    };
    // No animation is set yet, so the skeleton's own slot colours have to hide the graphic.
    EXPECT_EQ(visible(), 0);
    state.SetAnimation(1, "yokolma", false);
    // The test above holds this animation to between 0.4 and 0.6 seconds, so 0.2 falls inside it.
    state.Update(0.2f);
    // At least five pieces have to show at once, so a single visible one doesn't pass for the
    // explosion.
    EXPECT_GT(visible(), 4);
    // This brings the total to 1.2 seconds, twice the longest duration allowed, so the animation
    // is over by then.
    state.Update(1);
    EXPECT_EQ(visible(), 0);
}

}  // namespace
