#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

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
    // How long from now, in seconds of the real clock, this component's Update will change
    // nothing as things stand: a screen at rest may sleep that long. Input and a screen load
    // wake it earlier. 0, which is what a class with an Update of its own answers unless it
    // knows better, means that it works every frame.
    virtual float QuietSeconds() const { return 0; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    Object& object() const { return *object_; }
    World& world() const;

    // This component as a T, or null: dynamic_cast's answer, which the engine's queries ask of
    // every component and which is the same for every component of one class, so it is worked
    // out once per class and kept. Asked on the game's thread only.
    template <class T>
    T* As();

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
    // The class the component was made as (AddComponent's T).
    const std::type_info* type_ = nullptr;
    std::size_t registryIndex_ = 0;
    std::size_t updaterIndex_ = 0;
};

template <class T>
T* Component::As() {
    // Where the T inside a component of one class lies from its Component part (the same for
    // every object of that class), or that there is none.
    struct Answer {
        const std::type_info* type;
        bool matches;
        std::ptrdiff_t offset;
    };
    static std::vector<Answer> answers;
    char* self = reinterpret_cast<char*>(this);
    for (const Answer& answer : answers) {
        if (answer.type == type_) {
            return answer.matches ? reinterpret_cast<T*>(self + answer.offset) : nullptr;
        }
    }
    T* match = dynamic_cast<T*>(this);
    if (type_ != nullptr) {
        answers.push_back(
            {type_, match != nullptr, match ? reinterpret_cast<char*>(match) - self : 0});
    }
    return match;
}

}  // namespace platform
