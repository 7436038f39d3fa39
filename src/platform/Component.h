#pragma once

#include <cstddef>

#include "platform/Ref.h"

namespace platform {

class Object;
class World;

// Behaviour attached to an object. The engine calls the hooks: Awake when the component is
// created (for a screen, after the whole screen has been built), Start once before its first
// Update, Update once a frame while its object is active, OnApplicationPause when the application
// goes to the background or comes back, OnApplicationQuit when the application ends (before
// every object is destroyed and the store is flushed), OnDestroy just before it is deleted.
class Component : public LifeTokenHolder {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    Object& object() const { return *object_; }
    World& world() const;

    // A disabled widget neither draws nor catches the pointer; a disabled behaviour gets no
    // Update.
    bool enabled = true;

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyNotified_ = false;
    // False when the component's class keeps Component's empty Update (see AddComponent).
    bool updates_ = true;
    std::size_t registryIndex_ = 0;
    std::size_t updaterIndex_ = 0;
};

}  // namespace platform
