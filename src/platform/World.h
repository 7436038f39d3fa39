#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/BoardClient.h"
#include "platform/Device.h"
#include "platform/EventSystem.h"
#include "platform/KeyHandler.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace platform {

// Fills a freshly made object: its components and children.
using Prefab = std::function<void(Object&)>;
// Builds the objects of a screen.
using ScreenBuilder = std::function<void(World&)>;

// The engine: the object tree, the registry of screens, the services and the frame loop.
//
// One frame: a pending screen load is carried out (the old screen's objects are destroyed, the
// new one is built, every new component is awoken, then started); queued pointer events are
// delivered; components that have not started yet start; every live component on an active
// object gets Update, in creation order; objects whose destruction was asked for are deleted.
class World {
public:
    World(std::unique_ptr<PreferenceStore> prefs, std::unique_ptr<Device> device,
          std::unique_ptr<AudioDevice> audio);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that ran the last frame, or was made last: the one whose screens are playing.
    static World* Current();

    void RegisterScreen(const std::string& name, ScreenBuilder builder);
    // Asks for the screen to replace the current one at the start of the next frame.
    void LoadScreen(const std::string& name);
    const std::string& screenName() const { return screenName_; }
    bool loadPending() const { return !pendingScreen_.empty(); }

    // Runs one frame that advances the clock by `realSeconds`.
    void Frame(float realSeconds);
    // How long from now no frame will change anything, as things stand: the least that the
    // updating components answer (infinity when none has work coming), 0 while a screen load,
    // a component's start or input is pending, or a pointer is held.
    float QuietSeconds() const;
    // Tells every component that the application went to the background (true) or came back.
    void PauseApplication(bool paused);
    // Destroys every object, kept ones included, and flushes the store.
    void Quit();
    // Offers the key to the key handlers until one uses it; false when none did.
    bool PressKey(Key key);
    // Offers typed text to the text handlers until one uses it; false when none did.
    bool TypeText(const std::string& text);

    Object& CreateObject(const std::string& name, Object* parent = nullptr);
    Object& Instantiate(const Prefab& prefab, Object* parent, Vec3 localPosition);
    void Destroy(Object& object);
    // Keeps a root object alive across screen loads, drawn over each screen loaded after it.
    void DontDestroyOnLoad(Object& object);
    // Lets a kept root go with the next screen load again, in its place among the roots.
    void DestroyOnLoad(Object& object);

    // Queries skip objects whose destruction was asked for and, for the typed ones, inactive
    // objects.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindObjectsWithTag(const std::string& tag) const;
    Object* FindByName(const std::string& name) const;
    // Visits every live object, depth first in sibling order.
    void ForEachObject(const std::function<void(Object&)>& visit) const;

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    EventSystem& events() { return events_; }
    const EventSystem& events() const { return events_; }
    PreferenceStore& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    AudioDevice& audio() { return *audio_; }
    Random& random() { return random_; }
    // The daily ranking's board, or none where the ranking is not offered. Its answers reach
    // their callbacks at the start of a frame, after input.
    BoardClient* board() const { return board_.get(); }
    void SetBoard(std::unique_ptr<BoardClient> board) { board_ = std::move(board); }
    long frameCount() const { return frameCount_; }

    // The game's own services, one of each type, made on first ask and kept as long as the
    // world: what every screen reads alike (the texts of the player's language) and what one
    // screen hands the next across a load. Two worlds never share one.
    template <class T>
    T& Service();

    // Converts screen pixels (origin top left) to canvas units (origin centre, y up), with the
    // canvas scaled to fit the screen's safe area and letterboxed there.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // The canvas's size on a screen of `width` x `height` pixels.
    static Vec2 CanvasSizeOn(float width, float height);
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1440;

private:
    friend class Object;

    // How the canvas sits on the screen: its scale and the margins left and above it.
    struct Letterbox {
        float scale;
        float left;
        float top;
    };
    Letterbox Fit() const;
    static Letterbox FitOn(float width, float height);

    // Whether the frame runs the component's Update: started, enabled, on a live active object.
    static bool Updates(const Component* component);
    void Register(Component& component);
    void Unregister(Component& component);
    void AwakePending();
    void StartPending();
    void SwapScreen();
    void DeleteDestroyed();
    void DeleteObject(Object& object);
    void CallOnDestroy(Object& object);

    std::unique_ptr<PreferenceStore> prefs_;
    // Before the objects, so that it outlives them.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<BoardClient> board_;
    Time time_;
    EventSystem events_;
    Random random_;

    std::map<std::string, ScreenBuilder> screens_;
    std::string screenName_;
    std::string pendingScreen_;
    bool building_ = false;
    bool awakening_ = false;

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Object*> kept_;
    // Every component in creation order; entries of deleted components are null until the end
    // of the frame.
    std::vector<Component*> components_;
    // The components whose class has an Update of its own, in the same order: the frame's list.
    std::vector<Component*> updaters_;
    std::vector<Ref<Component>> toAwake_;
    std::vector<Ref<Component>> toStart_;
    std::vector<Ref<Object>> toDestroy_;
    long frameCount_ = 0;
    bool needsCompaction_ = false;
};

template <class T>
T& World::Service() {
    for (const auto& [type, service] : services_) {
        if (type == typeid(T)) {
            return *static_cast<T*>(service.get());
        }
    }
    std::shared_ptr<T> made = std::make_shared<T>();
    T& service = *made;
    services_.emplace_back(typeid(T), std::move(made));
    return service;
}

template <class T>
T* World::FindObjectOfType() const {
    for (Component* component : components_) {
        if (component && component->object().activeInHierarchy() &&
            !component->object().destroyed()) {
            if (auto* match = component->As<T>()) {
                return match;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* component : components_) {
        if (component && component->object().activeInHierarchy() &&
            !component->object().destroyed()) {
            if (auto* match = component->As<T>()) {
                found.push_back(match);
            }
        }
    }
    return found;
}

}  // namespace platform
