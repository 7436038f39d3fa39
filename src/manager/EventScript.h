#pragma once

#include <limits>

#include "platform/Component.h"
#include "platform/KeyHandler.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "platform/Ref.h"

namespace manager {

class BallScript;
class GameManager;

// The game screen's touch handler, on the touch area: a tap drops the waiting shape where it
// stands; a drag moves it column by column and drops it when the finger lifts. Keys do the same
// for desktop players.
class EventScript : public platform::Component,
                    public platform::PointerClickHandler,
                    public platform::PointerDownHandler,
                    public platform::PointerUpHandler,
                    public platform::PointerEnterHandler,
                    public platform::PointerExitHandler,
                    public platform::SelectHandler,
                    public platform::KeyHandler {
public:
    platform::Ref<GameManager> gm;
    bool isDrag = false;
    bool forbiddenMove = false;
    float firstMousePosX = 0;
    float initBallPos1 = 0;
    float initBallPos2 = 0;
    float initBallPos3 = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The lanes follow the board, which changes only while the game has work of its own.
    float QuietSeconds() const override { return std::numeric_limits<float>::infinity(); }

    // Bound to the touch area's events by the screen.
    void OnPointerDown();
    void OnPointerUp();
    void OnDragBegin();
    void OnDrag();
    void OnDragEnd();

    void DragCurrentShape(GameManager& gm);

    // The event system's notifications only note themselves in the log.
    void HandlePointerClick() override;
    void HandlePointerDown() override;
    void HandlePointerUp() override;
    void HandlePointerEnter() override;
    void HandlePointerExit() override;
    void HandleSelect() override;

    bool HandleKey(platform::Key key) override;

private:
    void RefreshController();
    // The first ball of the shape waiting for the player, or none.
    BallScript* WaitingShape() const;
    // Whether the present drag took hold of the shape that waits now.
    bool OwnsShape() const;
    float PointerFraction() const;
    void BeginDragAt(float pointerFraction);
    void DragTo(GameManager& gm, float pointerFraction);
    // Moves the shape `columns` columns from its anchor, stopping at the board's edges (where
    // the pointer at `pointerFraction` becomes the new anchor), and judges the place.
    void MoveBy(GameManager& gm, int columns, float pointerFraction);
    // A key moves the shape one column left (-1) or right (1), as a step of the pointer from
    // the middle of the screen would.
    void MoveByKey(int columns);
    void ReleaseShape();
    // A shape that may not drop where it stands (a new or restored shape over blocked lanes)
    // forbids the drop.
    void NoteForbiddenPlace();

    // The touch area, found when the screen starts.
    platform::Ref<platform::Object> panel_;
    platform::Ref<BallScript> dragShape_;
};

}  // namespace manager
