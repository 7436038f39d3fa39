/*
 * Fixes the order of a controller's start: the manager is created before AwakeProcess, and made to
 * point at this controller before StartProcess.
 */
#include "manager/Scene.h"

#include "manager/LanguageManager.h"
#include "manager/Manager.h"
#include "platform/World.h"

namespace manager {

void Scene::Awake() {
    Manager* manager = Manager::Instance();
    // Without a manager AwakeProcess is skipped, while Start still runs its own steps.
    if (!manager) {
        return;
    }
    manager->Create();
    AwakeProcess();
}

void Scene::Start() {
    if (Manager* manager = Manager::Instance()) {
        manager->CurrentManager(this);
    }
    StartProcess();
    ShowTexts();
    LanguageManager::Of(world()).Listen(*this, [this] { ShowTexts(); });
}

}  // namespace manager
