/*
 * Looks up a key's text in the world's language store, fills its placeholders and writes it to the
 * text widget, at start and on each language change.
 */
#include "manager/KeyedText.h"

#include "manager/LanguageManager.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "util/Language.h"

namespace manager {

void KeyedText::Start() {
    Refresh();
    LanguageManager::Of(world()).Listen(*this, [this] { Refresh(); });
}

void KeyedText::Refresh() {
    // An object without a text widget is left alone.
    if (auto* widget = object().GetComponent<platform::Text>()) {
        widget->SetText(util::Language::FillPlaceholders(LanguageManager::Of(world()).Text(key),
                                                         values ? &*values : nullptr));
    }
}

}  // namespace manager
