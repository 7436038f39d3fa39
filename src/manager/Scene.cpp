/*
 * Puts the shared manager ahead of a scene's own hooks; without one, AwakeProcess is skipped but
 * StartProcess still runs.
 */
#include "manager/Scene.h"

#include "manager/Manager.h"

namespace manager {

void Scene::Awake() {
    Manager* manager = Manager::Instance();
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
}

}  // namespace manager
