/*
 * Refresh runs every frame but sets the text only when the language differs from the one last
 * shown.
 */
#include "manager/KeyedText.h"

#include "manager/LanguageManager.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "util/Language.h"

namespace manager {

void KeyedText::Refresh() {
    const std::string& language = LanguageManager::GetLanguage();
    // As a result, a later change of `key` or `values` alone does not show until the language
    // changes.
    if (language == shownLanguage_) {
        return;
    }
    shownLanguage_ = language;
    if (auto* widget = object().GetComponent<platform::Text>()) {
        widget->SetText(util::Language::FillPlaceholders(LanguageManager::GetText(key),
                                                         values ? &*values : nullptr));
    }
}

}  // namespace manager
