/*
 * Keeps a widget's text in step with a tag and its values: each change stores the new input, then
 * has SetLanguage rebuild the whole text.
 */
#include "ui/LanguageController.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "util/Language.h"

namespace ui {

void LanguageController::SetLanguage() {
    // Null stands for no values; an empty list has the same effect, as it fills no placeholder
    // either.
    const std::vector<std::string>* fill = values ? &*values : nullptr;
    const std::string text = languaged ? util::Language::FillPlaceholders(languageTag, fill)
                                       : util::Language::Of(world()).Text(languageTag, fill);
    if (auto* widget = object().GetComponent<platform::Text>()) {
        widget->SetText(text);
    }
}

void LanguageController::ChangeValues(std::optional<std::vector<std::string>> newValues) {
    values = std::move(newValues);
    SetLanguage();
}

void LanguageController::ChangeTag(const std::string& tag, bool isLanguaged) {
    languageTag = tag;
    languaged = isLanguaged;
    SetLanguage();
}

}  // namespace ui
