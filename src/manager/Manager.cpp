/*
 * Drives the ad service from creation through each frame, and passes language and visibility
 * changes on to the labels and the game's clock.
 */
#include "manager/Manager.h"

#include "manager/AdManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/LanguageController.h"

namespace manager {

void Manager::Create() {
    platform::Log::Debug("Creation");
    AdManager::Instance().Create();
}

void Manager::Update() {
    AdManager::Instance().Tick(world().time().deltaTime());
}

void Manager::ChangeLanguage() {
    for (ui::LanguageController* label : world().FindObjectsOfType<ui::LanguageController>()) {
        label->SetLanguage();
    }
}

void Manager::OnHideGame(bool isGameShown) {
    // Showing the game sets the scale to 1, whatever it was before hiding.
    world().time().timeScale = isGameShown ? 1 : 0;
}

}  // namespace manager
