/*
 * Builds the credits page on one canvas, from top to bottom: logo, credits card, game title,
 * version and back button. The InfoManager sits on the canvas itself and receives the three credit
 * headings through its fields, while the names, the title and the version are created with the key
 * or tag of their text and need no field there.
 */
#include "manager/InfoManager.h"
#include "screens/BackButton.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Screens.h"
#include "screens/Widgets.h"

namespace screens {

void BuildInfo(platform::World& world) {
    platform::Object& canvas = MakeCanvas(world);
    auto& info = canvas.AddComponent<manager::InfoManager>();
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, palette::kWhite, kBackdrop);
    // The logo art is 560 x 400.
    MakeImage(world, canvas, "logo", {0, 500}, {406, 290}, palette::kWhite, "logo").raycastTarget =
        false;

    // The credits on a card: each one's heading, then the name, both in the player's language.
    MakeImage(world, canvas, "creditsCard", {0, -20}, {600, 600}, palette::kWhite, "panel_square")
        .raycastTarget = false;
    struct Credit {
        const char* heading;
        platform::Ref<platform::Text> manager::InfoManager::*field;
        const char* name;
        float y;
    };
    // Each credit is centred on its y, with the heading 40 above and the name 35 below: y = 180
    // puts them at 220 and 145.
    for (const Credit& credit :
         {Credit{"projectManagerText", &manager::InfoManager::projectManagerText,
                 "projectManagerName", 180},
          Credit{"artText", &manager::InfoManager::artText, "artName", 0},
          Credit{"programmingText", &manager::InfoManager::programmingText, "programmingName",
                 -180}}) {
        platform::Text& heading =
            MakeText(world, canvas, credit.heading, {0, credit.y + 40}, {540, 64}, "",
                     platform::TextRole::Heading, palette::kTitle);
        heading.bold = true;
        // The heading is created with no text; this pointer to member stores it in the InfoManager
        // field that the table entry names.
        info.*credit.field = &heading;
        MakeKeyedText(world, canvas, credit.name, {0, credit.y - 35}, {540, 90}, credit.name,
                      platform::TextRole::Body, palette::kText);
    }

    // The game's name and version close the page.
    MakeLabel(world, canvas, "title", {0, -375}, {600, 70}, "gameTitle",
              platform::TextRole::Heading, palette::kTitle)
        .bold = true;
    MakeKeyedText(world, canvas, "version", {0, -430}, {600, 50}, "version",
                  platform::TextRole::Caption, palette::kDimText,
                  std::vector<std::string>{FOURFALL_VERSION});
    MakeBackButton(world, canvas);
}

}  // namespace screens
