/*
 * Builds the back button with its label, and the component on it that does the returning and is
 * told which screen to go to.
 */
#include "screens/BackButton.h"

#include "conf/ButtonConfig.h"
#include "manager/ReturnToDashboard.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Widgets.h"

namespace screens {

void MakeBackButton(platform::World& world, platform::Object& canvas, const std::string& screen) {
    // The art is 320 x 120, its arrow at the left end.
    const platform::Vec2 size{320, 120};
    // No handler is passed here, because the one set below needs a component that lives on this
    // button's object.
    platform::Button& back = MakeButton(world, canvas, "back", {0, -580}, size,
                                        conf::ButtonConfig::HOME, {}, "btn_back_wide");
    auto& home = back.object().AddComponent<manager::ReturnToDashboard>();
    home.screen = screen;
    // Holding a Ref makes a click do nothing once the component is gone.
    back.onClick = [home = platform::Ref<manager::ReturnToDashboard>(&home)](const std::string&) {
        if (manager::ReturnToDashboard* target = home.get()) {
            target->Return();
        }
    };
    MakeKeyedText(world, back.object(), "backLabel", {36, 2}, {200, 80}, "back",
                  platform::TextRole::Heading, palette::kText)
        .bold = true;
}

}  // namespace screens
