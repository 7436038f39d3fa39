/*
 * Creates text widgets that start empty and carry a component naming the text to show. Both
 * functions build the widget with MakeText, then attach a LanguageController or a KeyedText to the
 * same object, and return the widget so that the caller can go on styling it.
 */
#include "screens/Labels.h"

#include "manager/KeyedText.h"
#include "screens/Widgets.h"
#include "ui/LanguageController.h"

namespace screens {

platform::Text& MakeLabel(platform::World& world, platform::Object& parent, const std::string& name,
                          platform::Vec2 position, platform::Vec2 size, const std::string& tag,
                          platform::TextRole role, platform::Color color,
                          std::optional<std::vector<std::string>> values) {
    platform::Text& text = MakeText(world, parent, name, position, size, "", role, color);
    auto& label = text.object().AddComponent<ui::LanguageController>();
    // The tag and values are set only after AddComponent returns, so code run while the component
    // is being added finds neither.
    label.languageTag = tag;
    label.values = std::move(values);
    return text;
}

platform::Text& MakeKeyedText(platform::World& world, platform::Object& parent,
                              const std::string& name, platform::Vec2 position, platform::Vec2 size,
                              const std::string& key, platform::TextRole role,
                              platform::Color color,
                              std::optional<std::vector<std::string>> values) {
    platform::Text& text = MakeText(world, parent, name, position, size, "", role, color);
    auto& keyed = text.object().AddComponent<manager::KeyedText>();
    keyed.key = key;
    keyed.values = std::move(values);
    return text;
}

}  // namespace screens
