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
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, palette::kWhite, "background");
    MakeImage(world, canvas, "trophy", {0, 480}, {240, 240}, palette::kWhite, "trophy")
        .raycastTarget = false;
    MakeLabel(world, canvas, "title", {0, 295}, {660, 110}, "gameTitle", 80, palette::kTitle).bold =
        true;

    // The figures on a card, one row each: the localized heading on the left, ": " and the
    // number on the right, meeting at x = 40.
    MakeImage(world, canvas, "statsCard", {0, -60}, {600, 600}, palette::kWhite, "panel_square")
        .raycastTarget = false;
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
        platform::Text& heading =
            MakeText(world, canvas, row.heading, {-125, row.y}, {330, 80}, "", 38, palette::kTitle);
        heading.align = platform::TextAlign::Right;
        heading.bold = true;
        stats.*row.headingField = &heading;
        platform::Text& number =
            MakeText(world, canvas, row.number, {160, row.y}, {240, 80}, "", 40, palette::kText);
        number.align = platform::TextAlign::Left;
        number.bold = true;
        stats.*row.numberField = &number;
    }
    MakeBackButton(world, canvas);
}

}  // namespace screens
