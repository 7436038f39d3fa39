#pragma once

#include <mutex>
#include <string>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace util {

// One instance of T per application, found on the screen or made on first use and kept across
// screen loads. T names itself through a static kQualifiedName.
template <class T>
class Singleton : public platform::Component {
public:
    static T* Instance();

    void OnDestroy() override { applicationIsQuitting = true; }

    // Forgets the instance and the quitting mark, as a new run of the application starts.
    static void ResetForNewRun() {
        _instance = nullptr;
        applicationIsQuitting = false;
    }

private:
    static inline platform::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (applicationIsQuitting) {
        platform::Log::Warning(std::string("[Singleton] Instance '") + T::kQualifiedName +
                               "' already destroyed on application quit. Won't create again - "
                               "returning null.");
        return nullptr;
    }
    if (T* alive = _instance.get()) {
        return alive;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
        platform::World* world = platform::World::Current();
        if (!world) {
            return nullptr;
        }
        _instance = world->FindObjectOfType<T>();
        if (world->FindObjectsOfType<T>().size() > 1) {
            platform::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopenning the scene might fix it.");
            return _instance.get();
        }
        if (!_instance) {
            platform::Object& holder =
                world->CreateObject(std::string("(singleton) ") + T::kQualifiedName);
            _instance = &holder.AddComponent<T>();
            world->DontDestroyOnLoad(holder);
        } else {
            platform::Log::Debug("[Singleton] Using instance already created: " +
                                 _instance->object().name());
        }
    }
    return _instance.get();
}

}  // namespace util
