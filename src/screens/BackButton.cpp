#include "screens/BackButton.h"

#include "conf/ButtonConfig.h"
#include "manager/ReturnToDashboard.h"
#include "screens/Labels.h"
#include "screens/Palette.h"
#include "screens/Widgets.h"

namespace screens {

void MakeBackButton(platform::World& world, platform::Object& canvas) {
    const platform::Vec2 size{280, 110};
    platform::Button& back =
        MakeButton(world, canvas, "back", {0, -580}, size, conf::ButtonConfig::HOME, {}, "",
                   palette::kBlue, "btn_back");
    auto& home = back.object().AddComponent<manager::ReturnToDashboard>();
    back.onClick = [home = platform::Ref<manager::ReturnToDashboard>(&home)](const std::string&) {
        if (manager::ReturnToDashboard* target = home.get()) {
            target->Return();
        }
    };
    MakeLabel(world, back.object(), "backLabel", {0, 0}, size, "backLabel", 44, palette::kText)
        .bold = true;
}

}  // namespace screens
