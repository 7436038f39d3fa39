/*
 * Turns queued pointer events into handler calls, following one pointer from its down to its up.
 * Press raycasts the object tree and stores which object holds the press, which may be dragged and
 * which were entered; Move and Release work from those references, and Release clears them. Press
 * and drag targets are found by walking up from the hit object to the nearest handler, while enter
 * goes to every object on that chain that handles it.
 */
#include "platform/EventSystem.h"

#include <cmath>
#include <functional>

#include "platform/PointerHandlers.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

bool IsRaycastTarget(const Object& object) {
    const Image* image = object.GetComponent<Image>();
    return image && image->enabled && image->raycastTarget;
}

// Searches the subtree front to back and returns the first hit. The parent's bounds and image are
// tested only for the parent itself, so a child that sticks out of it can still be hit, while an
// inactive or destroyed object hides its whole subtree.
Object* RaycastIn(Object& object, Vec2 point) {
    if (object.destroyed() || !object.activeSelf()) {
        return nullptr;
    }
    // Children are drawn over their parent, later siblings over earlier ones.
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Object* hit = RaycastIn(**it, point)) {
            return hit;
        }
    }
    return IsRaycastTarget(object) && object.ContainsPoint(point) ? &object : nullptr;
}

template <class Handler>
bool HasHandler(const Object& object) {
    for (const auto& component : object.components()) {
        // A disabled component does not count, so the notification can pass to an ancestor
        // instead.
        if (component->enabled && component->As<Handler>()) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor that handles the notification.
template <class Handler>
Object* HandlerFor(Object* object) {
    for (Object* node = object; node; node = node->parent()) {
        if (HasHandler<Handler>(*node)) {
            return node;
        }
    }
    return nullptr;
}

// Notifies the enabled handlers of this one object, without walking up. A null or destroyed object
// is ignored, so callers can pass the result of a failed lookup.
template <class Handler>
void Execute(Object* object, void (Handler::*notify)()) {
    if (!object || object->destroyed()) {
        return;
    }
    // Handlers may change the object's components; collect them first.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->components()) {
        if (component->enabled && component->As<Handler>()) {
            targets.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& target : targets) {
        if (Component* component = target.get()) {
            (component->As<Handler>()->*notify)();
        }
    }
}

}  // namespace

Object* EventSystem::Raycast(World& world, Vec2 canvasPoint) {
    const auto& roots = world.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (Object* hit = RaycastIn(**it, canvasPoint)) {
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::Process(World& world) {
    if (!queue_.empty()) {
        // Any queued event counts as input here, even one that the loop below then drops.
        lastInputTime_ = world.time().realTime();
    }
    while (!queue_.empty()) {
        PointerEvent event = queue_.front();
        queue_.pop_front();
        if (activePointer_ >= 0 && event.pointerId != activePointer_ && !multiTouchEnabled) {
            continue;
        }
        switch (event.type) {
            case PointerEvent::Type::Down:
                if (activePointer_ >= 0) {
                    continue;  // one pointer at a time
                }
                activePointer_ = event.pointerId;
                pointerPosition_ = event.position;
                Press(world, event.position);
                break;
            case PointerEvent::Type::Move:
                if (event.pointerId != activePointer_) {
                    // With nothing pressed, a move only updates the position, as for a mouse
                    // passing over the screen.
                    if (activePointer_ < 0) {
                        pointerPosition_ = event.position;
                    }
                    continue;
                }
                pointerPosition_ = event.position;
                Move(world, event.position);
                break;
            case PointerEvent::Type::Up:
                if (event.pointerId != activePointer_) {
                    continue;
                }
                pointerPosition_ = event.position;
                Release(world, event.position);
                // Reset only after Release, so pointerPressed() still answers true inside the up,
                // click and end-drag handlers.
                activePointer_ = -1;
                break;
        }
    }
}

void EventSystem::Press(World& world, Vec2 position) {
    Object* hit = Raycast(world, world.ScreenToCanvas(position));
    hovered_.clear();
    for (Object* node = hit; node; node = node->parent()) {
        if (HasHandler<PointerEnterHandler>(*node)) {
            hovered_.emplace_back(node);
        }
    }
    // Enter runs for the hit object first and then outwards to its ancestors.
    for (const Ref<Object>& node : hovered_) {
        Execute(node.get(), &PointerEnterHandler::HandlePointerEnter);
    }
    pressPosition_ = position;
    dragging_ = false;
    eligibleForClick_ = true;
    Object* press = HandlerFor<PointerDownHandler>(hit);
    Execute(press, &PointerDownHandler::HandlePointerDown);
    // Without a down handler on the chain, the nearest click handler holds the press, so an object
    // that handles only clicks can still be clicked.
    if (!press) {
        press = HandlerFor<PointerClickHandler>(hit);
    }
    pressed_ = press;
    dragTarget_ = HandlerFor<DragHandler>(hit);
}

void EventSystem::Move(World& world, Vec2 position) {
    (void)world;
    Object* drag = dragTarget_.get();
    if (!drag) {
        return;
    }
    if (!dragging_) {
        const float dx = position.x - pressPosition_.x;
        const float dy = position.y - pressPosition_.y;
        // Compares squared lengths, which spares a square root. With the threshold at 10, a move
        // of (6, 8) gives 100, which is not below 100, so the drag starts; (6, 7) gives 85 and
        // does not.
        if (dx * dx + dy * dy < dragThreshold * dragThreshold) {
            return;
        }
        dragging_ = true;
        Execute(drag, &BeginDragHandler::HandleBeginDrag);
    }
    // When one object holds both the press and the drag, it keeps the press and can still get a
    // click on release.
    if (pressed_.get() != drag) {
        // The drag takes the touch over from whatever was pressed.
        Execute(pressed_.get(), &PointerUpHandler::HandlePointerUp);
        eligibleForClick_ = false;
        pressed_ = nullptr;
    }
    // The target is read again because the handlers above may have destroyed it. The move that
    // begins a drag also delivers the first drag notification.
    Execute(dragTarget_.get(), &DragHandler::HandleDrag);
}

void EventSystem::Release(World& world, Vec2 position) {
    Object* hit = Raycast(world, world.ScreenToCanvas(position));
    Object* press = pressed_.get();
    Execute(press, &PointerUpHandler::HandlePointerUp);
    // The release point must lead to the same object as the press. Pressing a button's label and
    // releasing on its background still clicks, since both walk up to the button; releasing
    // elsewhere does not.
    if (press && eligibleForClick_ && HandlerFor<PointerClickHandler>(hit) == press) {
        Execute(press, &PointerClickHandler::HandlePointerClick);
    }
    if (dragging_) {
        Execute(dragTarget_.get(), &EndDragHandler::HandleEndDrag);
    }
    // Cleared after the notifications above, so the next press starts with no drag or target left
    // over.
    dragging_ = false;
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    for (const Ref<Object>& node : hovered_) {
        Execute(node.get(), &PointerExitHandler::HandlePointerExit);
    }
    hovered_.clear();
}

}  // namespace platform
