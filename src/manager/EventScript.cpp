#include "manager/EventScript.h"

#include <algorithm>
#include <cmath>

#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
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

// Which ball of the shape each lane indicator follows, -1 for an indicator the shape leaves alone.
struct Lanes {
    int first;
    int second;
};

Lanes LanesOf(int kind) {
    switch (kind) {
        case 0:
            return {0, 1};
        case 3:
            return {1, 2};
        case 4:
            return {2, 1};
        default:
            return {0, -1};
    }
}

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

void EventScript::Update() {
    RefreshController();
    if (gm && panel_) {
        panel_->SetAsLastSibling();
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
    if (!gm) {
        return;
    }
    gm->State(GameManager::INTERACTING);
    DragCurrentShape(*gm);
}

void EventScript::OnDragEnd() {
    RefreshController();
    if (gm) {
        ReleaseShape();
    }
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
    const Lanes lanes = LanesOf(kind);
    platform::Object* lane0 =
        controller.laneIndicators.size() > 0 ? controller.laneIndicators[0].get() : nullptr;
    platform::Object* lane1 =
        controller.laneIndicators.size() > 1 ? controller.laneIndicators[1].get() : nullptr;
    if (lanes.second < 0) {
        lane1 = nullptr;
    }
    auto ballX = [&](int k) { return ballAt(k) ? ballAt(k)->localPosition.x : 0.0f; };
    auto placeLanes = [&] {
        setX(lane0, ballX(lanes.first));
        setX(lane1, ballX(lanes.second));
    };

    for (std::size_t k = 0; k < count; ++k) {
        setX(ballAt(static_cast<int>(k)), anchors[k] + offset);
    }
    setX(lane0, anchors[lanes.first] + offset);
    if (lanes.second >= 0) {
        setX(lane1, anchors[lanes.second] + offset);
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

    auto tint = [&](platform::Color color) {
        for (platform::Object* lane : {lane0, lane1}) {
            if (lane) {
                ImageOf(*lane)->color = color;
            }
        }
    };
    tint(GameManager::NeutralTint());
    forbiddenMove = false;
    const GridArea& grid = controller.GetGridArea();
    auto over = [&](int k, int column) {
        return ballAt(k) && ballX(k) == grid[0][column].gridPosition.x;
    };
    for (int j = 0; j < Config::NUMBER_OF_COLUMNS; ++j) {
        const bool top = grid[0][j].isFull;
        const bool second = grid[1][j].isFull;
        bool forbidden = false;
        switch (kind) {
            case 0:
                forbidden = (over(0, j) || over(1, j)) && top;
                break;
            case 1:
                forbidden = over(0, j) && (top || second);
                break;
            case 2:
                forbidden = over(0, j) && top;
                break;
            default:
                forbidden = (over(2, j) && top) || (over(1, j) && (top || second));
                break;
        }
        if (forbidden) {
            tint(GameManager::ForbiddenTint());
            forbiddenMove = true;
        }
    }
}

void EventScript::ReleaseShape() {
    if (gm->pauseEnabled || forbiddenMove || !gm->balls.currentShapeBalls) {
        return;
    }
    for (const auto& lane : gm->laneIndicators) {
        if (lane) {
            ImageOf(*lane)->enabled = false;
        }
    }
    gm->ballCount = static_cast<int>(gm->balls.currentShapeBalls->size());
    gm->isCombo = false;
    gm->State(GameManager::MOVING);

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
    GridArea& grid = gm->GetGridArea();
    for (BallScript* ball : waiting) {
        const float x = ball->object().localPosition.x;
        bool placed = false;
        for (int row = Config::NUMBER_OF_ROWS - 1; row >= 0 && !placed; --row) {
            for (int column = 0; column < Config::NUMBER_OF_COLUMNS && !placed; ++column) {
                GridBox& cell = grid[row][column];
                if (cell.gridPosition.x == x && !cell.isFull) {
                    ball->Move(row, column, false);
                    cell.BallAtGrid = ball;
                    ball->gridX = row;
                    ball->gridY = column;
                    gm->balls.currentShapeBalls.reset();
                    placed = true;
                }
            }
        }
    }
}

void EventScript::HandlePointerClick() {
    platform::Log::Info("OnPointerClick");
}
void EventScript::HandlePointerDown() {
    platform::Log::Info("OnPointerDown");
}
void EventScript::HandlePointerUp() {
    platform::Log::Info("OnPointerUp");
}
void EventScript::HandlePointerEnter() {
    platform::Log::Info("OnPointerEnter");
}
void EventScript::HandlePointerExit() {
    platform::Log::Info("OnPointerExit");
}
void EventScript::HandleSelect() {
    platform::Log::Info("OnSelect");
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
