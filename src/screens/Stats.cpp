#include "conf/ButtonConfig.h"
#include "manager/StatisticsManager.h"
#include "screens/BackButton.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

void BuildStats(platform::World& world) {
    platform::Object& canvas = MakeCanvas(world);
    auto& stats = canvas.AddComponent<manager::StatisticsManager>();
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, palette::kWhite, kBackdrop);
    MakeImage(world, canvas, "trophy", {0, 480}, {240, 240}, palette::kWhite, "trophy")
        .raycastTarget = false;
    MakeKeyedText(world, canvas, "title", {0, 295}, {660, 110}, "statistics",
                  platform::TextRole::Title, palette::kTitle)
        .bold = true;

    // The figures on a card as a table in one type size: the headings right-aligned in one
    // column, the figures (": " and the number) left-aligned in the next, so that the colons
    // stand one under another where the columns meet. The headings are the longer, so the
    // columns meet right of the centre and the table stands in the middle of its card.
    MakeImage(world, canvas, "statsCard", {0, -60}, {600, 600}, palette::kWhite, "panel_square")
        .raycastTarget = false;
    constexpr float kColumnsMeet = 50;
    constexpr float kInnerLeft = -270;
    constexpr float kInnerRight = 270;
    using Field = platform::Ref<platform::Text> manager::StatisticsManager::*;
    struct Row {
        const char* heading;
        Field headingField;
        const char* number;
        Field numberField;
        float y;
    };
    for (const Row& row :
         {Row{"gamesPlayedText", &manager::StatisticsManager::gamesPlayedText,
              "gamesPlayedNumberText", &manager::StatisticsManager::gamesPlayedNumberText, 110},
          Row{"totalScoreText", &manager::StatisticsManager::totalScoreText, "totalScoreNumberText",
              &manager::StatisticsManager::totalScoreNumberText, -60},
          Row{"averageText", &manager::StatisticsManager::averageText, "averageNumberText",
              &manager::StatisticsManager::averageNumberText, -230}}) {
        platform::Text& heading = MakeText(
            world, canvas, row.heading, {(kInnerLeft + kColumnsMeet) / 2, row.y},
            {kColumnsMeet - kInnerLeft, 80}, "", platform::TextRole::Body, palette::kTitle);
        heading.align = platform::TextAlign::Right;
        heading.bold = true;
        stats.*row.headingField = &heading;
        platform::Text& number = MakeText(
            world, canvas, row.number, {(kColumnsMeet + kInnerRight) / 2, row.y},
            {kInnerRight - kColumnsMeet, 80}, "", platform::TextRole::Body, palette::kText);
        number.align = platform::TextAlign::Left;
        number.bold = true;
        stats.*row.numberField = &number;
    }
    // Below the card, clear of the figures: the way to the top ten.
    platform::Button& records = MakeButton(
        world, canvas, "records", {0, -440}, {360, 120}, conf::ButtonConfig::RECORDS,
        [&world](const std::string&) { world.LoadScreen("Records"); }, "btn_records_wide");
    MakeKeyedText(world, records.object(), "recordsLabel", {50, 2}, {250, 80}, "records",
                  platform::TextRole::Heading, palette::kText)
        .bold = true;
    MakeBackButton(world, canvas);
}

}  // namespace screens
