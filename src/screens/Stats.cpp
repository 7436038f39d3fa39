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
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, palette::kBackground, "background");
    MakeImage(world, canvas, "trophy", {0, 470}, {220, 220}, palette::kGold, "trophy")
        .raycastTarget = false;
    MakeLabel(world, canvas, "title", {0, 280}, {660, 110}, "gameTitle", 72, palette::kTitle).bold =
        true;

    // One row per figure: the localized heading on the left, ": " and the number on the right.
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
              "gamesPlayedNumberText", &manager::StatisticsManager::gamesPlayedNumberText, 100},
          Row{"totalScoreText", &manager::StatisticsManager::totalScoreText, "totalScoreNumberText",
              &manager::StatisticsManager::totalScoreNumberText, -40},
          Row{"averageText", &manager::StatisticsManager::averageText, "averageNumberText",
              &manager::StatisticsManager::averageNumberText, -180}}) {
        platform::Text& heading =
            MakeText(world, canvas, row.heading, {-130, row.y}, {400, 80}, "", 40, palette::kTitle);
        heading.align = platform::TextAlign::Right;
        stats.*row.headingField = &heading;
        platform::Text& number =
            MakeText(world, canvas, row.number, {210, row.y}, {280, 80}, "", 40, palette::kText);
        number.align = platform::TextAlign::Left;
        stats.*row.numberField = &number;
    }
    MakeBackButton(world, canvas);
}

}  // namespace screens
