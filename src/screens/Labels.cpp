#include "screens/Labels.h"

#include "screens/Widgets.h"
#include "ui/LanguageController.h"

namespace screens {

platform::Text& MakeLabel(platform::World& world, platform::Object& parent, const std::string& name,
                          platform::Vec2 position, platform::Vec2 size, const std::string& tag,
                          float fontSize, platform::Color color,
                          std::optional<std::vector<std::string>> values) {
    platform::Text& text = MakeText(world, parent, name, position, size, "", fontSize, color);
    auto& label = text.object().AddComponent<ui::LanguageController>();
    label.languageTag = tag;
    label.values = std::move(values);
    return text;
}

}  // namespace screens
