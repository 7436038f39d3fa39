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
    MakeImage(world, canvas, "background", {0, 0}, {720, 1440}, palette::kBackground, "background");
    MakeImage(world, canvas, "logo", {0, 480}, {300, 300}, palette::kGold, "logo").raycastTarget =
        false;
    MakeLabel(world, canvas, "title", {0, 280}, {660, 110}, "gameTitle", 72, palette::kTitle).bold =
        true;

    // Each credit: its localized heading, then the name, which reads the same in both languages.
    struct Credit {
        const char* heading;
        platform::Ref<platform::Text> manager::InfoManager::*field;
        const char* name;
        float y;
    };
    for (const Credit& credit :
         {Credit{"projectManagerText", &manager::InfoManager::projectManagerText,
                 "projectManagerName", 130},
          Credit{"artText", &manager::InfoManager::artText, "artName", -50},
          Credit{"programmingText", &manager::InfoManager::programmingText, "programmingName",
                 -230}}) {
        info.*credit.field = &MakeText(world, canvas, credit.heading, {0, credit.y}, {640, 70}, "",
                                       40, palette::kTitle);
        MakeLabel(world, canvas, credit.name, {0, credit.y - 65}, {640, 60}, credit.name, 36,
                  palette::kText);
    }
    MakeLabel(world, canvas, "version", {0, -420}, {640, 50}, "version", 28, palette::kDimText,
              std::vector<std::string>{FOURFALL_VERSION});
    MakeBackButton(world, canvas);
}

}  // namespace screens
