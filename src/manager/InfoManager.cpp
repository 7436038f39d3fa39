/*
 * Writes three headings in the chosen language at start, and again from a listener each time the
 * language changes.
 */
#include "manager/InfoManager.h"

#include "conf/PrefKeys.h"
#include "manager/LanguageManager.h"
#include "manager/StoredLanguage.h"
#include "manager/WidgetSwitch.h"
#include "platform/World.h"

namespace manager {

void InfoManager::Start() {
    // Chosen before the first fill, so the headings are not written in another language first.
    SelectChosenLanguage(world().prefs(), world().device());
    ShowHeadings();
    LanguageManager::Of(world()).Listen(*this, [this] { ShowHeadings(); });
}

void InfoManager::ShowHeadings() {
    SetText(projectManagerText, LanguageManager::GetText("projectManager"));
    SetText(artText, LanguageManager::GetText("art"));
    SetText(programmingText, LanguageManager::GetText("programming"));
}

void InfoManager::OnApplicationPause(bool paused) {
    (void)paused;
    // Cleared for both values of the argument.
    world().prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 0);
}

}  // namespace manager
