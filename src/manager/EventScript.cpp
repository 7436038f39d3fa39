#include "manager/EventScript.h"

#include <algorithm>
#include <cmath>

#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "manager/ShapeLayout.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace manager {

using conf::Config;

namespace {

const char* const kForbiddenTintText = "RGBA(1.000, 0.000, 0.000, 0.157)";

// Column centres at the edges of the board.
constexpr float kColumn0 = -316;
constexpr float kColumn1 = -226;
constexpr float kColumn6 = 224;
constexpr float kColumn7 = 314;

struct Edges {
    int leftBall;
    float left[3];
    int rightBall;
    float right[3];
};

Edges EdgesOf(int kind) {
    switch (kind) {
        case 0:
            return {0, {kColumn0, kColumn1, 0}, 1, {kColumn6, kColumn7, 0}};
        case 1:
            return {0, {kColumn0, kColumn0, 0}, 1, {kColumn7, kColumn7, 0}};
        case 2:
            return {0, {kColumn0, 0, 0}, 0, {kColumn7, 0, 0}};
        case 3:
            return {1, {kColumn0, kColumn0, kColumn1}, 2, {kColumn6, kColumn6, kColumn7}};
        default:
            return {2, {kColumn1, kColumn1, kColumn0}, 0, {kColumn7, kColumn7, kColumn6}};
    }
}

}  // namespace

void EventScript::Awake() {
    world().events().multiTouchEnabled = false;
}

void EventScript::RefreshController() {
    gm = Manager::CurrentAs<GameManager>();
}

void EventScript::Start() {
    panel_ = world().FindWithTag("Panel");
}

void EventScript::Update() {
    RefreshController();
    if (!gm) {
        return;
    }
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
    NoteForbiddenTint();
    isDrag = false;
    dragShape_ = nullptr;
}

void EventScript::NoteForbiddenTint() {
    const platform::Object* lane =
        gm->laneIndicators.empty() ? nullptr : gm->laneIndicators[0].get();
    if (lane && ImageOf(*lane)->color.ToString() == kForbiddenTintText) {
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
    const int steps =
        static_cast<int>(std::floor((p - firstMousePosX) / Config::STANDARD_INPUT_INCREASE));
    const float offset = static_cast<float>(Config::GRID_SIZE * steps);
    const int kind = controller.balls.shape;
    if (kind < 0 || kind > 4 || !controller.balls.currentShapeBalls) {
        return;
    }
    const auto& shape = *controller.balls.currentShapeBalls;
    const std::size_t count = std::min<std::size_t>(shape.size(), 3);
    const float anchors[] = {initBallPos1, initBallPos2, initBallPos3};
    auto ballAt = [&](int k) -> platform::Object* {
        return k >= 0 && static_cast<std::size_t>(k) < count && shape[k] ? &shape[k]->object()
                                                                         : nullptr;
    };
    auto setX = [](platform::Object* object, float x) {
        if (object) {
            object->localPosition = {x, object->localPosition.y, 0};
        }
    };
    const ShapeLayout lanes = LayoutOf(kind);
    platform::Object* lane0 =
        controller.laneIndicators.size() > 0 ? controller.laneIndicators[0].get() : nullptr;
    platform::Object* lane1 =
        controller.laneIndicators.size() > 1 ? controller.laneIndicators[1].get() : nullptr;
    if (!lanes.usesSecondLane()) {
        lane1 = nullptr;
    }
    auto ballX = [&](int k) { return ballAt(k) ? ballAt(k)->localPosition.x : 0.0f; };
    auto placeLanes = [&] {
        setX(lane0, ballX(lanes.firstLane));
        setX(lane1, ballX(lanes.secondLane));
    };

    for (std::size_t k = 0; k < count; ++k) {
        setX(ballAt(static_cast<int>(k)), anchors[k] + offset);
    }
    setX(lane0, anchors[lanes.firstLane] + offset);
    if (lanes.usesSecondLane()) {
        setX(lane1, anchors[lanes.secondLane] + offset);
    }

    const Edges edges = EdgesOf(kind);
    auto snapTo = [&](const float* layout) {
        float* anchorFields[] = {&initBallPos1, &initBallPos2, &initBallPos3};
        for (std::size_t k = 0; k < count; ++k) {
            setX(ballAt(static_cast<int>(k)), layout[k]);
            *anchorFields[k] = layout[k];
        }
        firstMousePosX = p;
        placeLanes();
    };
    if (ballAt(edges.leftBall) && ballX(edges.leftBall) < kColumn0) {
        snapTo(edges.left);
    }
    if (ballAt(edges.rightBall) && ballX(edges.rightBall) > kColumn7) {
        snapTo(edges.right);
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
    if (forbiddenMove) {
        return;
    }
    // The shape's balls above the board, lowest first, so that a stacked pair keeps its order.
    // Only the shape's own: a black ball that has just appeared above the board is already on
    // its way to its cell.
    const auto& shape = *gm->balls.currentShapeBalls;
    std::vector<BallScript*> waiting;
    for (const auto& entry : gm->balls.arr) {
        BallScript* ball = entry.get();
        if (ball && ball->object().localPosition.y > Config::GRID_STARTING_Y_COORDINATE &&
            std::find(shape.begin(), shape.end(), entry) != shape.end()) {
            waiting.push_back(ball);
        }
    }
    std::stable_sort(waiting.begin(), waiting.end(), [](BallScript* a, BallScript* b) {
        return a->object().localPosition.y < b->object().localPosition.y;
    });

    // Every ball of the shape needs a cell, or none falls: a ball that cannot land would keep
    // the turn waiting for good.
    GridArea& grid = gm->GetGridArea();
    struct Landing {
        BallScript* ball;
        int row;
        int column;
    };
    std::vector<Landing> landings;
    auto taken = [&](int row, int column) {
        return grid[row][column].isFull ||
               std::any_of(landings.begin(), landings.end(), [&](const Landing& landing) {
                   return landing.row == row && landing.column == column;
               });
    };
    for (BallScript* ball : waiting) {
        const float x = ball->object().localPosition.x;
        const std::size_t before = landings.size();
        for (int row = Config::NUMBER_OF_ROWS - 1; row >= 0 && landings.size() == before; --row) {
            for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
                if (grid[row][column].gridPosition.x == x && !taken(row, column)) {
                    landings.push_back({ball, row, column});
                    break;
                }
            }
        }
    }
    if (landings.size() != shape.size()) {
        return;
    }

    for (const auto& lane : gm->laneIndicators) {
        if (lane) {
            ImageOf(*lane)->enabled = false;
        }
    }
    gm->ballCount = static_cast<int>(landings.size());
    gm->isCombo = false;
    gm->State(GameManager::MOVING);
    for (const Landing& landing : landings) {
        if (landing.ball == shape.front().get()) {
            gm->recorder.Dropped(landing.column);
        }
        landing.ball->Move(landing.row, landing.column, false);
        grid[landing.row][landing.column].BallAtGrid = landing.ball;
        landing.ball->gridX = landing.row;
        landing.ball->gridY = landing.column;
    }
    gm->balls.currentShapeBalls.reset();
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
    constexpr float kMiddle = 0.5f;
    switch (key) {
        case Key::Left:
        case Key::Right:
            BeginDragAt(kMiddle);
            DragTo(*gm, key == Key::Left ? kMiddle - Config::STANDARD_INPUT_INCREASE / 2
                                         : kMiddle + Config::STANDARD_INPUT_INCREASE * 1.5f);
            return true;
        case Key::Space:
        case Key::Enter:
        case Key::Down:
            NoteForbiddenTint();
            ReleaseShape();
            return true;
        default:
            return false;
    }
}

}  // namespace manager
