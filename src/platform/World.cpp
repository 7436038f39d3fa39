/*
 * Keeps the tree of objects and the components on them, and runs them frame by frame. A component
 * enters through Register, gets Awake as soon as nothing is being built, Start in a later pass,
 * then Update each frame while it is enabled and active. Destroying only marks and queues:
 * OnDestroy and the deletion wait for the end of the frame or for a screen swap, so that code in
 * the middle of a frame never holds a freed object. The lists of components are walked by index
 * and their slots are emptied, not erased, because hooks may add or remove components during a
 * walk.
 */
#include "platform/World.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/TextHandler.h"

namespace platform {

namespace {
// The world built last or, once frames run, the one whose frame began last.
World* currentWorld = nullptr;

constexpr float kBoardPollSeconds = 0.1f;

// Visits the live objects from `object` down, depth first in sibling order, until `visit`
// returns true; true when it did.
template <class Visit>
bool Walk(Object& object, Visit& visit) {
    // A destroyed object hides its whole subtree from searches, though it stays in memory until
    // DeleteDestroyed. Inactive objects are still visited.
    if (object.destroyed()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (const auto& child : object.children()) {
        if (Walk(*child, visit)) {
            return true;
        }
    }
    return false;
}

template <class Visit>
void WalkAll(const std::vector<std::unique_ptr<Object>>& roots, Visit visit) {
    for (const auto& root : roots) {
        if (Walk(*root, visit)) {
            return;
        }
    }
}
}  // namespace

World::World(std::unique_ptr<PreferenceStore> prefs, std::unique_ptr<Device> device,
             std::unique_ptr<AudioDevice> audio)
    : prefs_(std::move(prefs)), device_(std::move(device)), audio_(std::move(audio)) {
    currentWorld = this;
    // The same finger travel makes a drag on every screen: 10 pixels at 160 dots per inch.
    if (device_->Dpi() > 0) {
        // At 320 dots per inch this comes to 20 pixels. A device that reports no density leaves
        // the threshold as it was.
        events_.dragThreshold = 10 * device_->Dpi() / 160;
    }
}

// Quit comes first, while Current() can still lead the last hooks here. A world that became
// current since then is left in place.
World::~World() {
    Quit();
    if (currentWorld == this) {
        currentWorld = nullptr;
    }
}

World* World::Current() {
    return currentWorld;
}

void World::RegisterScreen(const std::string& name, ScreenBuilder builder) {
    screens_[name] = std::move(builder);
}

// Only notes the name: the swap waits for the start of the next Frame, when no component is in the
// middle of its update. A second call before then replaces the first, and an unknown name leaves
// an earlier request standing. The empty string means that nothing is pending, so it cannot serve
// as a screen's name.
void World::LoadScreen(const std::string& name) {
    if (!screens_.count(name)) {
        Log::Error("Screen '" + name + "' is not registered");
        return;
    }
    pendingScreen_ = name;
}

bool World::Updates(const Component* component) {
    return component && component->started_ && component->enabled &&
           !component->object().destroyed() && component->object().activeInHierarchy();
}

void World::Frame(float realSeconds) {
    currentWorld = this;
    // The swap runs before the clock moves, so Awake and Start of the new screen still read the
    // last frame's times.
    if (!pendingScreen_.empty()) {
        SwapScreen();
    }
    time_.BeginFrame(realSeconds);
    events_.Process(*this);
    if (board_) {
        board_->Deliver();
    }
    // Comes after the input and the board's answers, so that components made by either are started
    // and counted below, and update in this same frame.
    StartPending();
    // Components made during this pass first update on the next frame.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updaters_[i];
        if (Updates(component)) {
            component->Update();
        }
    }
    // Sound follows the unscaled time: a time scale of 0 stops the game but not the audio.
    audio_->Advance(time_.unscaledDeltaTime());
    DeleteDestroyed();
    prefs_->Report();
    ++frameCount_;
}

// How long the caller may wait before the next frame has work: 0 means at once, infinity means
// that nothing here asks for one. The smallest wish wins: with the board busy (0.1) and components
// that ask for 0.5 and 0.02, the answer is 0.02.
float World::QuietSeconds() const {
    if (!pendingScreen_.empty() || !toStart_.empty() || events_.HasQueuedEvents() ||
        events_.pointerPressed()) {
        return 0;
    }
    // An answer of the board may come at any moment: the screen looks for it a few times a
    // second.
    float quiet =
        board_ && board_->busy() ? kBoardPollSeconds : std::numeric_limits<float>::infinity();
    for (const Component* component : updaters_) {
        if (Updates(component)) {
            quiet = std::min(quiet, component->QuietSeconds());
            if (quiet <= 0) {
                return 0;
            }
        }
    }
    return quiet;
}

// Disabled and inactive components are told too, unlike in Update; only those on destroyed objects
// are passed over. The hooks run before the save, so that what they store is part of it.
void World::PauseApplication(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = components_[i]; component && !component->object().destroyed()) {
            component->OnApplicationPause(paused);
        }
    }
    if (paused) {
        // The system may end an application in the background: the save must be on the disk.
        prefs_->SaveAndWait();
    }
}

namespace {

// Offers an input to each live component that handles its kind, in update order, until one takes
// it; true when one did.
template <typename Handler, typename Offer>
bool OfferInput(const std::vector<Component*>& components, Offer offer) {
    // The count is taken once: a handler may create components, and those must not be offered the
    // input that made them. The vector may grow meanwhile, which an index survives and an iterator
    // would not.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (!component || !component->enabled || component->object().destroyed() ||
            !component->object().activeInHierarchy()) {
            continue;
        }
        if (auto* handler = component->As<Handler>(); handler && offer(*handler)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool World::PressKey(Key key) {
    return OfferInput<KeyHandler>(components_,
                                  [&](KeyHandler& handler) { return handler.HandleKey(key); });
}

bool World::TypeText(const std::string& text) {
    return OfferInput<TextHandler>(components_,
                                   [&](TextHandler& handler) { return handler.HandleText(text); });
}

void World::Quit() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = components_[i]; component && !component->object().destroyed()) {
            component->OnApplicationQuit();
        }
    }
    // Every root is marked before the first OnDestroy runs, so that a hook that searches the world
    // does not find objects about to go.
    for (auto& root : roots_) {
        root->MarkDestroyed();
    }
    for (auto& root : roots_) {
        CallOnDestroy(*root);
    }
    // The objects go while the lists still stand, so a component that unregisters as it dies finds
    // its slot.
    roots_.clear();
    kept_.clear();
    components_.clear();
    updaters_.clear();
    // Last, so that whatever the quit and destroy hooks stored is still saved.
    prefs_->LastSave();
}

// The parent, or the world for a root, owns the object. The reference outlasts growth of the
// lists, which hold pointers, and ends when the object is deleted.
Object& World::CreateObject(const std::string& name, Object* parent) {
    auto object = std::make_unique<Object>(*this, name);
    Object& created = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return created;
}

Object& World::Instantiate(const Prefab& prefab, Object* parent, Vec3 localPosition) {
    Object& object = CreateObject("", parent);
    object.localPosition = localPosition;
    // The whole object is made before any of its components awakes.
    const bool wasBuilding = building_;
    // The earlier value is put back, not false: a prefab that instantiates another, or a screen
    // being built, keeps everything waiting until the outermost build is done. Inside an Awake the
    // loop already running in AwakePending picks the new components up.
    building_ = true;
    prefab(object);
    building_ = wasBuilding;
    if (!building_ && !awakening_) {
        AwakePending();
    }
    return object;
}

void World::Destroy(Object& object) {
    if (object.destroyed_) {
        return;
    }
    object.MarkDestroyed();
    toDestroy_.push_back(&object);
}

void World::DontDestroyOnLoad(Object& object) {
    // SwapScreen looks only at roots, so keeping an object means keeping the whole tree it belongs
    // to.
    Object* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    if (std::find(kept_.begin(), kept_.end(), root) == kept_.end()) {
        kept_.push_back(root);
    }
}

// Compares the object itself and does not climb to its root: pass the root that was kept. It then
// goes at the next screen swap.
void World::DestroyOnLoad(Object& object) {
    kept_.erase(std::remove(kept_.begin(), kept_.end(), &object), kept_.end());
}

Object* World::FindWithTag(const std::string& tag) const {
    Object* found = nullptr;
    WalkAll(roots_, [&](Object& object) {
        found = object.tag() == tag ? &object : nullptr;
        return found != nullptr;
    });
    return found;
}

std::vector<Object*> World::FindObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> found;
    WalkAll(roots_, [&](Object& object) {
        if (object.tag() == tag) {
            found.push_back(&object);
        }
        return false;
    });
    return found;
}

Object* World::FindByName(const std::string& name) const {
    Object* found = nullptr;
    WalkAll(roots_, [&](Object& object) {
        found = object.name() == name ? &object : nullptr;
        return found != nullptr;
    });
    return found;
}

// `visit` must not create objects or move them in the tree, as the lists of children are being
// iterated. Destroying is possible, since it only marks and queues.
void World::ForEachObject(const std::function<void(Object&)>& visit) const {
    WalkAll(roots_, [&](Object& object) {
        visit(object);
        return false;
    });
}

World::Letterbox World::Fit() const {
    const Device::Insets safe = device_->SafeInsets();
    Letterbox fit = FitOn(static_cast<float>(device_->ScreenWidth()) - safe.left - safe.right,
                          static_cast<float>(device_->ScreenHeight()) - safe.top - safe.bottom);
    fit.left += safe.left;
    fit.top += safe.top;
    return fit;
}

World::Letterbox World::FitOn(float width, float height) {
    // The smaller ratio makes the whole canvas fit, and the rest is split evenly into bars. An
    // area twice the canvas's width and three times its height gets scale 2, no bars at the sides,
    // and half a canvas height above and below.
    const float scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    return {scale, (width - kCanvasWidth * scale) / 2, (height - kCanvasHeight * scale) / 2};
}

Vec2 World::CanvasSizeOn(float width, float height) {
    const float scale = FitOn(width, height).scale;
    return {kCanvasWidth * scale, kCanvasHeight * scale};
}

// Screen y grows downwards from the top, canvas y upwards from the centre: the letterbox's top
// left corner becomes (-kCanvasWidth / 2, kCanvasHeight / 2). CanvasToScreen is the exact inverse,
// so change both together.
Vec2 World::ScreenToCanvas(Vec2 screen) const {
    const Letterbox fit = Fit();
    return {(screen.x - fit.left) / fit.scale - kCanvasWidth / 2,
            kCanvasHeight / 2 - (screen.y - fit.top) / fit.scale};
}

Vec2 World::CanvasToScreen(Vec2 canvas) const {
    const Letterbox fit = Fit();
    return {fit.left + (canvas.x + kCanvasWidth / 2) * fit.scale,
            fit.top + (kCanvasHeight / 2 - canvas.y) * fit.scale};
}

void World::Register(Component& component) {
    // Each component remembers its slots, so that Unregister needs no search. DeleteDestroyed
    // renumbers them when it closes the gaps.
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
    if (component.updates_) {
        component.updaterIndex_ = updaters_.size();
        updaters_.push_back(&component);
    }
    toAwake_.push_back(&component);
    // Components added while others awake wait their turn, in creation order.
    if (!building_ && !awakening_) {
        AwakePending();
    }
}

void World::Unregister(Component& component) {
    // The slot is emptied only if it still holds this component; the bounds check covers lists
    // that Quit has already cleared.
    if (component.registryIndex_ < components_.size() &&
        components_[component.registryIndex_] == &component) {
        components_[component.registryIndex_] = nullptr;
        needsCompaction_ = true;
    }
    if (component.updates_ && component.updaterIndex_ < updaters_.size() &&
        updaters_[component.updaterIndex_] == &component) {
        updaters_[component.updaterIndex_] = nullptr;
    }
}

void World::AwakePending() {
    // Awake may add components (the manager singleton does), which join the queue.
    awakening_ = true;
    for (std::size_t i = 0; i < toAwake_.size(); ++i) {
        // A copy, because Awake may grow the queue and move its elements. The flag is set before
        // the call, so a component destroyed during its own Awake still gets its OnDestroy.
        Ref<Component> component = toAwake_[i];
        if (component && !component->awoken_) {
            component->awoken_ = true;
            component->Awake();
            toStart_.push_back(component);
        }
    }
    toAwake_.clear();
    awakening_ = false;
}

void World::StartPending() {
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Ref<Component> component = toStart_[i];
        // Components on destroyed objects drop out without a Start; disabled or inactive ones are
        // started all the same. What a Start creates joins the queue and is started in this pass.
        if (component && !component->started_ && !component->object().destroyed()) {
            component->started_ = true;
            component->Start();
        }
    }
    toStart_.clear();
}

void World::SwapScreen() {
    // Taken and cleared before any hook runs: a LoadScreen called from an OnDestroy, Awake or
    // Start below then stands as a new request for the next frame.
    const std::string name = std::move(pendingScreen_);
    pendingScreen_.clear();
    // Everything but the kept objects goes, as if destroyed at the end of a frame.
    for (auto& root : roots_) {
        if (std::find(kept_.begin(), kept_.end(), root.get()) == kept_.end()) {
            Destroy(*root);
        }
    }
    DeleteDestroyed();
    // After the deletion, so that values stored by OnDestroy are included.
    prefs_->Save();

    screenName_ = name;
    building_ = true;
    screens_.at(name)(*this);
    building_ = false;
    // What was kept stays over the screen loaded under it (a banner over the game it shows), in
    // its own order.
    for (Object* kept : kept_) {
        kept->SetAsLastSibling();
    }
    AwakePending();
    StartPending();
}

void World::DeleteDestroyed() {
    // OnDestroy may ask for more destruction; those are served in the same pass.
    for (std::size_t i = 0; i < toDestroy_.size(); ++i) {
        if (Object* object = toDestroy_[i].get()) {
            CallOnDestroy(*object);
        }
    }
    // Deletion waits until every OnDestroy has run, so hooks can still reach one another's
    // objects. The handle is tested again because an object may already have gone along with its
    // parent.
    for (std::size_t i = 0; i < toDestroy_.size(); ++i) {
        if (Object* object = toDestroy_[i].get()) {
            DeleteObject(*object);
        }
    }
    toDestroy_.clear();
    if (!needsCompaction_) {
        return;
    }
    needsCompaction_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->registryIndex_ = i;
    }
    // One flag serves both lists, since every updater is also in components_.
    updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        updaters_[i]->updaterIndex_ = i;
    }
}

void World::DeleteObject(Object& object) {
    // kept_ holds plain pointers, so the object must leave it before it is freed.
    kept_.erase(std::remove(kept_.begin(), kept_.end(), &object), kept_.end());
    auto& siblings = object.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& sibling) { return sibling.get() == &object; });
    if (it != siblings.end()) {
        siblings.erase(it);
    }
}

// Children are told before their parent. An object queued both by itself and under a destroyed
// parent is reached twice, and destroyNotified_ keeps the hook to one call; a component that never
// awoke gets none.
void World::CallOnDestroy(Object& object) {
    for (auto& child : object.children_) {
        CallOnDestroy(*child);
    }
    for (auto& component : object.components_) {
        if (component->awoken_ && !component->destroyNotified_) {
            component->destroyNotified_ = true;
            component->OnDestroy();
        }
    }
}

}  // namespace platform
