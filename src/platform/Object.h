#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class World;

// A node of the screen's tree. The order of the children is the drawing and hit-testing order:
// the last child is drawn on top. Owns its children and its components.
class Object : public LifeTokenHolder {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    // Read for every component every frame: kept from one change of any active flag to the next.
    bool activeInHierarchy() const {
        return activeVersion_ == activeChanges_ ? activeInHierarchy_ : RefreshActiveInHierarchy();
    }
    void SetActive(bool active);
    // True once Destroy has been asked for; the object is deleted at the end of the frame.
    bool destroyed() const { return destroyed_; }

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    // Width and height of the object's rectangle, centred on its position, before scaling.
    Vec2 size;

    // Position and scale in the space of the root (the canvas).
    Vec2 WorldPosition() const;
    Vec2 WorldScale() const;
    bool ContainsPoint(Vec2 point) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();
    bool RefreshActiveInHierarchy() const;
    std::vector<std::unique_ptr<Object>>& Siblings();

    World* world_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    // The last answer of activeInHierarchy(), good while the count of active-flag changes is
    // still `activeVersion_`.
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeVersion_ = 0;
    // Changes of any object's active flag; starts above the version a new object holds. One
    // count for every world: a change in one only makes the others ask their parents again.
    static inline std::uint64_t activeChanges_ = 1;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Unless T or a class between it and Component declares Update, &T::Update is Component's
    // own, which does nothing: the frame loop leaves such a component out.
    component->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    component->type_ = &typeid(T);
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = component->As<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* node = this; node; node = node->parent_) {
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace platform
