#pragma once

#include <limits>

#include "manager/Scene.h"
#include "platform/Ref.h"
#include "util/Singleton.h"

namespace manager {

// The one object that lives for the whole run: it remembers the controller of the screen that
// started last, so that the small scripts of a screen can find it.
class Manager : public util::Singleton<Manager> {
public:
    static constexpr const char* kQualifiedName = "manager::Manager";

    void Create();
    void Update() override;
    float QuietSeconds() const override { return std::numeric_limits<float>::infinity(); }

    Scene* CurrentManager() const { return currentManager.get(); }
    void CurrentManager(Scene* scene) { currentManager = scene; }
    // The current controller as T, or null when it is of another type (or gone).
    template <class T>
    static T* CurrentAs() {
        Manager* manager = Instance();
        return manager ? dynamic_cast<T*>(manager->CurrentManager()) : nullptr;
    }

    // Refreshes every localized label of the loaded screens.
    void ChangeLanguage();

private:
    friend class ManagerTest;
    // For an outside service that reports that the application's view was hidden or shown.
    void OnHideGame(bool isGameShown);

    platform::Ref<Scene> currentManager;
};

}  // namespace manager
