/*
 * Keeps the object tree: ownership of children and components, sibling order, active state and
 * placement on the canvas. A parent owns its children and the world owns the roots, while
 * components are also registered with the world. Positions and scales are worked out from the
 * ancestors at each call, whereas the active state is kept until some SetActive changes the
 * counter.
 */
#include "platform/Object.h"

#include <algorithm>

#include "platform/World.h"

namespace platform {

Component::~Component() = default;

World& Component::world() const {
    return object_->world();
}

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() {
    EndLife();
    // Children go first so that no component outlives the parent it may refer to.
    children_.clear();
    for (auto& component : components_) {
        component->EndLife();
        // Must come before the components are freed below, since the world is handed a reference
        // to a live component.
        world_->Unregister(*component);
    }
    components_.clear();
}

bool Object::RefreshActiveInHierarchy() const {
    activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy());
    // Notes the counter value this answer belongs to, so a later change shows it to be stale.
    activeVersion_ = activeChanges_;
    return activeInHierarchy_;
}

void Object::SetActive(bool active) {
    if (active_ != active) {
        active_ = active;
        // Any object below this one may have changed: every kept answer is out of date.
        ++activeChanges_;
    }
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() {
    return parent_ ? parent_->children_ : world_->roots_;
}

int Object::SiblingIndex() const {
    auto& siblings = const_cast<Object*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Object::SetAsLastSibling() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    // Moves only this object and keeps the order of the others: B in A B C D gives A C D B. The
    // object must be in the list, as `it + 1` needs a real element.
    std::rotate(it, it + 1, siblings.end());
}

void Object::SetAsFirstSibling() {
    auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    // The opposite move: C in A B C D gives C A B D.
    std::rotate(siblings.begin(), it, it + 1);
}

Vec2 Object::WorldPosition() const {
    if (!parent_) {
        return {localPosition.x, localPosition.y};
    }
    Vec2 origin = parent_->WorldPosition();
    Vec2 scale = parent_->WorldScale();
    // The parent's scale stretches the offset but the object's own does not: a parent at 100 with
    // scale 2 puts a local 10 at 120.
    return {origin.x + localPosition.x * scale.x, origin.y + localPosition.y * scale.y};
}

Vec2 Object::WorldScale() const {
    Vec2 scale{localScale.x, localScale.y};
    for (const Object* node = parent_; node; node = node->parent_) {
        scale.x *= node->localScale.x;
        scale.y *= node->localScale.y;
    }
    return scale;
}

bool Object::ContainsPoint(Vec2 point) const {
    Vec2 centre = WorldPosition();
    Vec2 scale = WorldScale();
    // The position is the rectangle's centre, and the absolute value keeps a mirrored object's
    // width positive: 100 at scale -2 gives 100 on either side. Points on the edge count as
    // inside.
    float halfWidth = size.x * std::abs(scale.x) / 2;
    float halfHeight = size.y * std::abs(scale.y) / 2;
    return point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth &&
           point.y >= centre.y - halfHeight && point.y <= centre.y + halfHeight;
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move, which leaves `component` empty.
    Component& attached = *component;
    components_.push_back(std::move(component));
    world_->Register(attached);
}

// Only flags the subtree and frees nothing, so raycasts and notifications pass these objects by
// while they still exist.
void Object::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) {
        child->MarkDestroyed();
    }
}

}  // namespace platform
