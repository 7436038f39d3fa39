// The type setter sizes texts by their role and shrinks a role's whole group together.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Object.h"
#include "platform/ui/Typesetter.h"

namespace {

using platform::RoleSize;
using platform::Text;
using platform::TextRole;

// One line, each letter half as wide as the text is tall; no wrapping.
struct LetterMeasure : platform::TextMeasure {
    platform::Vec2 Measure(const Text& text, float size, float) override {
        ++calls;
        return {static_cast<float>(text.text().size()) * size / 2, size};
    }
    int calls = 0;
};

class TypesetterTest : public ::testing::Test {
protected:
    Text& Add(const std::string& words, TextRole role, platform::Vec2 box) {
        platform::Object& object = tw.world.CreateObject(words);
        object.size = box;
        Text& text = object.AddComponent<Text>();
        text.SetText(words);
        text.role = role;
        return text;
    }

    TestWorld tw;
    LetterMeasure measure;
    platform::Typesetter typesetter{measure};
};

TEST_F(TypesetterTest, ARoleShrinksAsOneGroupStepByStepWhereOneTextCannotFit) {
    const float body = RoleSize(TextRole::Body);
    // Ten letters take five times the size: this box holds them one step down, not at full size.
    Text& tight =
        Add("0123456789", TextRole::Body, {5.05f * RoleSize(TextRole::Body, 1) / 0.96f, 200});
    Text& roomy = Add("ab", TextRole::Body, {400, 200});
    Text& heading = Add("cd", TextRole::Heading, {400, 200});
    Text& fixed = Add("0123456789", TextRole::Body, {400, 200});
    fixed.role.reset();
    fixed.fontSize = 99;

    typesetter.Fit(tw.world);
    EXPECT_FLOAT_EQ(tight.fontSize, RoleSize(TextRole::Body, 1));
    EXPECT_FLOAT_EQ(roomy.fontSize, tight.fontSize) << "its sibling shrinks with it";
    EXPECT_EQ(typesetter.Step(TextRole::Body), 1);
    EXPECT_FLOAT_EQ(heading.fontSize, RoleSize(TextRole::Heading)) << "another role keeps its size";
    EXPECT_FLOAT_EQ(fixed.fontSize, 99) << "a text without a role keeps its own size";

    // A shorter translation fits at the role's size: the whole group grows back.
    tight.SetText("01234");
    typesetter.Fit(tw.world);
    EXPECT_FLOAT_EQ(tight.fontSize, body);
    EXPECT_FLOAT_EQ(roomy.fontSize, body);

    // A text that fits at no step stops at the smallest.
    tight.SetText(std::string(200, 'x'));
    typesetter.Fit(tw.world);
    EXPECT_EQ(typesetter.Step(TextRole::Body), platform::kMaxTypeSteps);
    EXPECT_FLOAT_EQ(roomy.fontSize, RoleSize(TextRole::Body, platform::kMaxTypeSteps));

    // Once destroyed, it no longer holds its group down.
    tw.world.Destroy(tight.object());
    tw.Frames(1);
    typesetter.Fit(tw.world);
    EXPECT_FLOAT_EQ(roomy.fontSize, body);
}

TEST_F(TypesetterTest, TextsAreMeasuredAgainOnlyWhenTheyChange) {
    Text& text = Add("abc", TextRole::Caption, {400, 100});
    typesetter.Fit(tw.world);
    const int first = measure.calls;
    EXPECT_GT(first, 0);
    typesetter.Fit(tw.world);
    text.color = {1, 0, 0, 1};
    typesetter.Fit(tw.world);
    EXPECT_EQ(measure.calls, first) << "nothing that changes the size changed";
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { text.SetText("abcd"); },
             [&] { text.bold = true; },
             [&] {
                 text.object().size = {300, 100};
             },
             [&] { text.role = TextRole::Body; },
         }) {
        const int before = measure.calls;
        change();
        typesetter.Fit(tw.world);
        EXPECT_GT(measure.calls, before);
    }
}

}  // namespace
