#pragma once

#include <string>

#include "platform/Component.h"

namespace manager {

// The base of the home and game screens' controllers: at creation it makes sure the manager
// exists and calls AwakeProcess; at start it becomes the current controller and calls
// StartProcess, then ShowTexts, which runs again after every change of language; buttons reach
// it through Clicked.
class Scene : public platform::Component {
public:
    void Awake() final;
    void Start() final;

    virtual void Clicked(const std::string& action) { (void)action; }

protected:
    virtual void StartProcess() {}
    virtual void AwakeProcess() {}
    // Writes the controller's texts in the player's language.
    virtual void ShowTexts() {}
};

}  // namespace manager
