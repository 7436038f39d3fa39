#pragma once

#include "platform/PreferenceStore.h"

namespace manager {

// Selects the stored language in the text store: "TR" when the store holds exactly "TR", "EN"
// for anything else, an absent key included.
void SelectStoredLanguage(const platform::PreferenceStore& prefs);

}  // namespace manager
