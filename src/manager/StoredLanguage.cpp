/*
 * Narrows the stored value to one of two codes before LanguageManager sees it; even a lowercase
 * "tr" selects "EN".
 */
#include "manager/StoredLanguage.h"

#include "conf/PrefKeys.h"
#include "manager/LanguageManager.h"

namespace manager {

void SelectStoredLanguage(const platform::PreferenceStore& prefs) {
    LanguageManager::SetLanguage(prefs.GetString(conf::PrefKeys::LANGUAGE, "") == "TR" ? "TR"
                                                                                       : "EN");
}

}  // namespace manager
