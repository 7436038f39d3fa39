#pragma once

namespace platform {

// The notifications of the event system. A component that derives from one of these receives
// that notification when the pointer does the named thing over its object (or a child of it
// without a handler of its own).
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void HandlePointerDown() = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void HandlePointerUp() = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void HandlePointerClick() = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void HandlePointerEnter() = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void HandlePointerExit() = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void HandleSelect() = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void HandleBeginDrag() = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void HandleDrag() = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void HandleEndDrag() = 0;
};

}  // namespace platform
