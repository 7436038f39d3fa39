// The screens' texts measured with the game's font, in both languages, in every view: each text
// takes the type scale, texts of one role are one size, no text overflows its box, and the
// labels of a table line up with their figures.
#include <cmath>
#include <map>

#include "ScreenWalk.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Typesetter.h"

namespace {

using platform::Text;
using platform::TextAlign;
using platform::TextRole;

// A label and its figure on one row of a table. Both columns share their inner edge when the
// label is right-aligned (a colon column); otherwise the labels share their left edge and the
// figures their right one.
struct Row {
    const char* label;
    const char* figure;
};

const std::map<std::string, std::vector<Row>> kTables = {
    {"statistics",
     {{"gamesPlayedText", "gamesPlayedNumberText"},
      {"totalScoreText", "totalScoreNumberText"},
      {"averageText", "averageNumberText"}}},
    {"game over",
     {{"scoreTextGameOver", "scoreNumberGameOver"},
      {"highScoreTextGameOver", "highScoreNumberGameOver"},
      {"goldEarnedTextGameOver", "goldEarnedNumberGameOver"}}},
};

struct Box {
    float left, right, centreY;
};

Box BoxOf(const Text& text) {
    const platform::Vec2 at = text.object().WorldPosition();
    const platform::Vec2 size = text.object().size;
    return {at.x - size.x / 2, at.x + size.x / 2, at.y};
}

class TextLayout : public ScreenWalk {
protected:
    TextLayout()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          reader_(platform::Assets::DefaultFolder()),
          texts_(renderer_.get(), reader_) {}

    void CheckView(const std::string& view) {
        typesetter_.Fit(world());
        for (TextRole role : platform::kTextRoles) {
            EXPECT_LE(typesetter_.Step(role), 1)
                << "the " << platform::RoleName(role) << " texts had to shrink more than a step";
        }
        std::map<TextRole, float> sizes;
        world().ForEachObject([&](platform::Object& object) {
            const Text* text = object.GetComponent<Text>();
            if (!text || !text->role) {
                return;
            }
            const auto [size, first] = sizes.emplace(*text->role, text->fontSize);
            EXPECT_EQ(text->fontSize, size->second)
                << object.name() << " is not the size of the other "
                << platform::RoleName(*text->role) << " texts";
        });
        for (const Text* text : VisibleTexts()) {
            const std::string& name = text->object().name();
            EXPECT_TRUE(text->role) << name << " takes no size from the type scale";
            const platform::Vec2 box = text->object().size;
            const platform::Vec2 shown = texts_.Measure(*text, text->fontSize, box.x);
            EXPECT_LE(shown.x, box.x) << name << " \"" << text->text() << "\" overflows its box";
            EXPECT_LE(shown.y, box.y) << name << " \"" << text->text() << "\" overflows its box";
            // A text that fits is drawn in as many lines as it was measured in (SDL_ttf draws an
            // aligned text as wide as its wrap).
            const auto drawn = texts_.Get(*text, static_cast<int>(std::lround(text->fontSize)),
                                          static_cast<int>(std::lround(box.x)), 0);
            EXPECT_EQ(drawn.height, shown.y) << name << " \"" << text->text() << "\"";
            EXPECT_LE(shown.x, drawn.width) << name << " \"" << text->text() << "\"";
        }
        if (const auto table = kTables.find(view); table != kTables.end()) {
            CheckTable(table->second);
        }
    }

    void CheckTable(const std::vector<Row>& rows) {
        const Text& firstLabel = *Named(rows[0].label).GetComponent<Text>();
        const Text& firstFigure = *Named(rows[0].figure).GetComponent<Text>();
        const bool colons = firstLabel.align == TextAlign::Right;
        for (const Row& row : rows) {
            const Text& label = *Named(row.label).GetComponent<Text>();
            const Text& figure = *Named(row.figure).GetComponent<Text>();
            const Box l = BoxOf(label);
            const Box f = BoxOf(figure);
            EXPECT_EQ(l.centreY, f.centreY) << row.label << " and its figure are on one line";
            EXPECT_EQ(label.align, firstLabel.align) << row.label;
            EXPECT_EQ(figure.align, firstFigure.align) << row.figure;
            if (colons) {
                EXPECT_EQ(figure.align, TextAlign::Left) << row.figure;
                EXPECT_EQ(l.right, f.left) << row.label << " ends where its figure starts";
                EXPECT_EQ(l.right, BoxOf(firstLabel).right) << row.label << " off the column";
                EXPECT_EQ(figure.text().rfind(": ", 0), 0u) << row.figure << " starts the colon";
            } else {
                EXPECT_EQ(label.align, TextAlign::Left) << row.label;
                EXPECT_EQ(figure.align, TextAlign::Right) << row.figure;
                EXPECT_EQ(l.left, BoxOf(firstLabel).left) << row.label << " off the column";
                EXPECT_EQ(f.right, BoxOf(firstFigure).right) << row.figure << " off the column";
                EXPECT_LE(l.right, f.left) << row.label << " runs into its figure";
            }
        }
    }

    platform::sdl::SurfaceHandle surface_;
    platform::sdl::RendererHandle renderer_;
    platform::sdl::SdlAssetReader reader_;
    platform::sdl::TextCache texts_;
    platform::Typesetter typesetter_{texts_};
};

TEST_F(TextLayout, EveryViewInEnglish) {
    Walk("EN", [&](const std::string& view) { CheckView(view); });
}

TEST_F(TextLayout, EveryViewInTurkish) {
    Walk("TR", [&](const std::string& view) { CheckView(view); });
}

}  // namespace
