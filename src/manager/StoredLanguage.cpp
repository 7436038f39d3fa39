/*
 * Settles the language from the store and the device and passes it to LanguageManager. The result
 * is not stored, so without a stored choice each call asks the device again.
 */
#include "manager/StoredLanguage.h"

#include "conf/PrefKeys.h"
#include "manager/LanguageManager.h"

namespace manager {

std::string ChosenLanguage(const platform::PreferenceStore& prefs, const platform::Device& device) {
    const std::string stored = prefs.GetString(conf::PrefKeys::LANGUAGE, "");
    if (stored == "EN" || stored == "TR") {
        return stored;
    }
    // Any device language other than Turkish falls back to English.
    return device.SystemLanguage() == "Turkish" ? "TR" : "EN";
}

void SelectChosenLanguage(const platform::PreferenceStore& prefs, const platform::Device& device) {
    LanguageManager::SetLanguage(ChosenLanguage(prefs, device));
}

}  // namespace manager
