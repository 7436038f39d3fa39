#include "manager/EventScript.h"

#include <algorithm>
#include <cmath>

#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "game/Placement.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "manager/ShapeLayout.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace manager {

using conf::Config;

void EventScript::Awake() {
    world().events().multiTouchEnabled = false;
}

void EventScript::RefreshController() {
    // Found once: the game screen's controller outlives its touch area.
    if (!gm) {
        gm = Manager::CurrentAs<GameManager>();
    }
}

void EventScript::Start() {
    panel_ = world().FindWithTag("Panel");
}

void EventScript::Update() {
    RefreshController();
    if (!gm) {
        return;
    }
    // Over its siblings, the first of them to catch a touch (nothing moves when it is there).
    if (panel_) {
        panel_->SetAsLastSibling();
    }
    // The board can change under a waiting shape (a power-up, a black ball, a restored game):
    // the lanes always show whether it may drop where it stands.
    if (gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls) {
        forbiddenMove = gm->ShowShapePlace(gm->balls);
    }
}

float EventScript::PointerFraction() const {
    return world().events().pointerPosition().x /
           static_cast<float>(world().device().ScreenWidth());
}

void EventScript::OnPointerDown() {
    RefreshController();
    if (!gm) {
        return;
    }
    NoteForbiddenPlace();
    isDrag = false;
    dragShape_ = nullptr;
}

void EventScript::NoteForbiddenPlace() {
    if (gm->ShapePlaceForbidden(gm->balls)) {
        forbiddenMove = true;
    }
}

void EventScript::OnDragBegin() {
    RefreshController();
    if (!gm) {
        return;
    }
    isDrag = true;
    BeginDragAt(PointerFraction());
    // The drag moves the shape that waits now, and no later one: a drag begun between turns
    // has no anchors for the next shape.
    dragShape_ = WaitingShape();
}

BallScript* EventScript::WaitingShape() const {
    if (!gm || gm->State() != GameManager::INTERACTING || !gm->balls.currentShapeBalls ||
        gm->balls.currentShapeBalls->empty()) {
        return nullptr;
    }
    return gm->balls.currentShapeBalls->front().get();
}

bool EventScript::OwnsShape() const {
    return dragShape_ && dragShape_.get() == WaitingShape();
}

void EventScript::BeginDragAt(float pointerFraction) {
    firstMousePosX = pointerFraction;
    if (!gm->balls.currentShapeBalls) {
        return;
    }
    const auto& shape = *gm->balls.currentShapeBalls;
    float* anchors[] = {&initBallPos1, &initBallPos2, &initBallPos3};
    if (shape.size() >= 1 && shape.size() <= 3) {
        for (std::size_t k = 0; k < shape.size(); ++k) {
            if (shape[k]) {
                *anchors[k] = shape[k]->object().localPosition.x;
            }
        }
    }
}

void EventScript::OnDrag() {
    RefreshController();
    // Only the shape the drag took hold of moves, and only while it waits: a drag carried into
    // a fall or past the game's end changes nothing.
    if (!gm || !OwnsShape()) {
        return;
    }
    gm->State(GameManager::INTERACTING);
    DragCurrentShape(*gm);
}

void EventScript::OnDragEnd() {
    RefreshController();
    if (gm && OwnsShape()) {
        ReleaseShape();
    }
    dragShape_ = nullptr;
}

void EventScript::OnPointerUp() {
    if (isDrag) {
        return;
    }
    RefreshController();
    if (gm) {
        ReleaseShape();
    }
}

void EventScript::DragCurrentShape(GameManager& controller) {
    DragTo(controller, PointerFraction());
}

void EventScript::DragTo(GameManager& controller, float p) {
    // A pointer far off the screen (or at no number at all) is no place on the board: such an
    // event is ignored rather than turned into a count of columns that does not fit an int.
    constexpr float kMaxSteps = 1000;
    const float steps = std::floor((p - firstMousePosX) / Config::STANDARD_INPUT_INCREASE);
    if (!std::isfinite(steps) || std::abs(steps) > kMaxSteps) {
        return;
    }
    MoveBy(controller, static_cast<int>(steps), p);
}

void EventScript::MoveBy(GameManager& controller, int columns, float p) {
    const float offset = static_cast<float>(Config::GRID_SIZE * columns);
    const std::optional<game::ShapeKind> kind = game::ShapeKindOf(controller.balls.shape);
    if (!kind || !controller.balls.currentShapeBalls) {
        return;
    }
    const game::Footprint& footprint = game::FootprintOf(*kind);
    const auto& shape = *controller.balls.currentShapeBalls;
    const int count = std::min({static_cast<int>(shape.size()), 3, footprint.count});
    float* anchors[] = {&initBallPos1, &initBallPos2, &initBallPos3};
    auto ballAt = [&](int k) -> platform::Object* {
        return k >= 0 && k < count && shape[k] ? &shape[k]->object() : nullptr;
    };
    auto setX = [](platform::Object* object, float x) {
        if (object) {
            object->localPosition = {x, object->localPosition.y, 0};
        }
    };
    platform::Object* lane0 =
        controller.laneIndicators.size() > 0 ? controller.laneIndicators[0].get() : nullptr;
    platform::Object* lane1 = controller.laneIndicators.size() > 1 && footprint.UsesSecondLane()
                                  ? controller.laneIndicators[1].get()
                                  : nullptr;
    auto ballX = [&](int k) { return ballAt(k) ? ballAt(k)->localPosition.x : 0.0f; };
    auto placeLanes = [&] {
        setX(lane0, ballX(footprint.firstLane));
        setX(lane1, ballX(footprint.secondLane));
    };

    for (int k = 0; k < count; ++k) {
        setX(ballAt(k), *anchors[k] + offset);
    }
    setX(lane0, *anchors[footprint.firstLane] + offset);
    if (footprint.UsesSecondLane()) {
        setX(lane1, *anchors[footprint.secondLane] + offset);
    }

    // At an edge the shape stops and takes the pointer as its new anchor.
    auto snapTo = [&](int (*edgeColumn)(game::ShapeKind, int)) {
        for (int k = 0; k < count; ++k) {
            *anchors[k] = ColumnX(edgeColumn(*kind, k));
            setX(ballAt(k), *anchors[k]);
        }
        firstMousePosX = p;
        placeLanes();
    };
    if (ballAt(footprint.leftTestBall) && ballX(footprint.leftTestBall) < ColumnX(0)) {
        snapTo(game::LeftEdgeColumn);
    }
    if (ballAt(footprint.rightTestBall) &&
        ballX(footprint.rightTestBall) > ColumnX(Config::NUMBER_OF_COLUMNS - 1)) {
        snapTo(game::RightEdgeColumn);
    }

    forbiddenMove = controller.ShowShapePlace(controller.balls);
}

void EventScript::ReleaseShape() {
    if (gm->pauseEnabled || gm->State() != GameManager::INTERACTING ||
        !gm->balls.currentShapeBalls) {
        return;
    }
    // Judged on the board as it is now, whatever changed under the shape since the last drag.
    forbiddenMove = gm->ShowShapePlace(gm->balls);
    if (!forbiddenMove) {
        gm->DropShape();
    }
}

void EventScript::HandlePointerClick() {
    platform::Log::Debug("OnPointerClick");
}
void EventScript::HandlePointerDown() {
    platform::Log::Debug("OnPointerDown");
}
void EventScript::HandlePointerUp() {
    platform::Log::Debug("OnPointerUp");
}
void EventScript::HandlePointerEnter() {
    platform::Log::Debug("OnPointerEnter");
}
void EventScript::HandlePointerExit() {
    platform::Log::Debug("OnPointerExit");
}
void EventScript::HandleSelect() {
    platform::Log::Debug("OnSelect");
}

void EventScript::MoveByKey(int columns) {
    // Half a column's tenth beyond the steps, so that the pointer lands inside the column.
    constexpr float kMiddle = 0.5f;
    BeginDragAt(kMiddle);
    const float p = kMiddle + Config::STANDARD_INPUT_INCREASE * (columns + 0.5f);
    DragTo(*gm, p);
}

bool EventScript::HandleKey(platform::Key key) {
    RefreshController();
    if (!gm) {
        return false;
    }
    using platform::Key;
    if (key == Key::P || key == Key::Escape || key == Key::Back) {
        if (!gm->gameOver) {
            gm->Clicked(conf::ButtonConfig::PAUSE);
        }
        return true;
    }
    if (gm->State() != GameManager::INTERACTING) {
        return false;
    }
    // A finger or mouse on the screen holds the shape until it lets go: keys do not move or
    // drop it meanwhile.
    if (world().events().pointerPressed()) {
        return key == Key::Left || key == Key::Right || key == Key::Space || key == Key::Enter ||
               key == Key::Down;
    }
    // A step of the pointer from the middle of the screen: any move left of the anchor is one
    // column, a move right needs a full tenth of the width.
    switch (key) {
        case Key::Left:
        case Key::Right:
            MoveByKey(key == Key::Left ? -1 : 1);
            return true;
        case Key::Space:
        case Key::Enter:
        case Key::Down:
            NoteForbiddenPlace();
            ReleaseShape();
            return true;
        default:
            return false;
    }
}

}  // namespace manager
