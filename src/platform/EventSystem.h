#pragma once

#include <deque>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Object;
class World;

// A pointer event from the backend, in screen pixels with the origin at the top left.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;
    Vec2 position;
};

// Turns raw pointer events into the notifications of PointerHandlers.h, delivered to the topmost
// enabled raycast target under the pointer: down, then drag begin once the pointer has moved past
// the drag threshold, drag, and on release pointer up, click, then drag end.
class EventSystem {
public:
    // With multi-touch off only the first finger down is followed; others produce no events.
    bool multiTouchEnabled = true;
    // Distance in pixels a pressed pointer moves before the touch becomes a drag.
    float dragThreshold = 10;

    void Queue(const PointerEvent& event) { queue_.push_back(event); }
    bool HasQueuedEvents() const { return !queue_.empty(); }
    // Delivers every queued event, in order.
    void Process(World& world);

    // The last position of the followed pointer, in screen pixels.
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerPressed() const { return activePointer_ >= 0; }
    // When the player last touched the screen (or moved the mouse), on the world's real clock;
    // negative before the first time.
    double lastInputTime() const { return lastInputTime_; }

    // The topmost active object with an enabled raycast-target image under the canvas point.
    static Object* Raycast(World& world, Vec2 canvasPoint);

private:
    void Press(World& world, Vec2 position);
    void Move(World& world, Vec2 position);
    void Release(World& world, Vec2 position);

    std::deque<PointerEvent> queue_;
    double lastInputTime_ = -1;
    int activePointer_ = -1;
    Vec2 pointerPosition_;
    Vec2 pressPosition_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Ref<Object> pressed_;
    Ref<Object> dragTarget_;
    std::vector<Ref<Object>> hovered_;
};

}  // namespace platform
