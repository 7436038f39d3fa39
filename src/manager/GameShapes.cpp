// Making the waiting shape, its lane indicators and fit test, and dropping black balls.
#include <algorithm>
#include <array>

#include "conf/Config.h"
#include "game/Placement.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/ShapeLayout.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;

namespace {

const char* const kColorTags[] = {"Red", "Yellow", "Purple", "Blue", "Green", "Black"};

constexpr float kLeftX =
    Config::GRID_SIZE * Config::SPAWN_COLUMN + Config::GRID_STARTING_X_COORDINATE;
constexpr float kRightX = kLeftX + Config::GRID_SIZE;

ShapeLayout SpawnLayout(game::ShapeKind kind) {
    const game::Footprint& footprint = game::FootprintOf(kind);
    ShapeLayout layout{{}, footprint.firstLane, footprint.secondLane};
    for (int k = 0; k < footprint.count; ++k) {
        const game::CanvasPoint place = game::SpawnPlace(kind, k);
        layout.balls.push_back({place.x, place.y});
    }
    return layout;
}

}  // namespace

const ShapeLayout& LayoutOf(int kind) {
    // Made once: the touch handler asks for a layout every frame.
    static const std::array<ShapeLayout, game::kShapeKinds> layouts = {
        SpawnLayout(game::ShapeKind::DoubleHorizontal),
        SpawnLayout(game::ShapeKind::DoubleVertical), SpawnLayout(game::ShapeKind::Single),
        SpawnLayout(game::ShapeKind::TripleLeft), SpawnLayout(game::ShapeKind::TripleRight)};
    return layouts[game::ShapeKindOf(kind) ? kind : game::CodeOf(game::ShapeKind::TripleRight)];
}

platform::Object& GameManager::MakeBall(platform::Vec2 position, int color) {
    if (!canvas_) {
        canvas_ = world().FindWithTag("Canvas");
    }
    platform::Object& ball =
        world().Instantiate(ballTemplates[color], canvas_.get(), {position.x, position.y, 0});
    ball.SetTag(kColorTags[color]);
    BallScript& script = *ball.GetComponent<BallScript>();
    script.color = color;
    script.gm = this;
    std::erase_if(madeBalls_, [](const platform::Ref<BallScript>& made) { return !made; });
    madeBalls_.emplace_back(&script);
    return ball;
}

platform::Object& GameManager::BallGenerator(platform::Vec2 ballVector) {
    return MakeBall(ballVector, recorder.random().Range(0, Config::NUMBER_OF_COLORS));
}

BallArrays GameManager::ShapeGenerator(BallArrays result) {
    const game::ShapeKind kind =
        game::ShapeKindOfDraw(recorder.random().Range(1, Config::TOTAL_ODDS + 1));
    const ShapeLayout& layout = LayoutOf(game::CodeOf(kind));
    std::vector<platform::Ref<BallScript>> shapeBalls;
    for (platform::Vec2 position : layout.balls) {
        shapeBalls.emplace_back(BallGenerator(position).GetComponent<BallScript>());
    }
    result.arr = Snapshot();

    std::vector<platform::Object*> lanes;
    lanes.push_back(laneIndicators[0].get());
    laneIndicators[0]->localPosition = {kLeftX, laneIndicators[0]->localPosition.y, 0};
    if (layout.usesSecondLane()) {
        lanes.push_back(laneIndicators[1].get());
        laneIndicators[1]->localPosition = {kRightX, laneIndicators[1]->localPosition.y, 0};
    }
    gameOver = !game::FitsAnywhere(CurrentBoard(), kind);

    for (platform::Object* lane : lanes) {
        ImageOf(*lane)->enabled = true;
    }

    result.currentShapeBalls = std::move(shapeBalls);
    result.shape = game::CodeOf(kind);
    ShowShapePlace(result);
    return result;
}

void GameManager::EndIfShapeFitsNowhere() {
    const std::optional<game::ShapeKind> kind = game::ShapeKindOf(balls.shape);
    if (state == GAMEOVERING || !balls.currentShapeBalls || !kind ||
        game::FitsAnywhere(CurrentBoard(), *kind)) {
        return;
    }
    gameOver = true;
    State(GAMEOVERING);
}

bool GameManager::ShapePlaceForbidden(const BallArrays& shape) const {
    const std::optional<game::ShapeKind> kind = game::ShapeKindOf(shape.shape);
    if (!shape.currentShapeBalls || !kind) {
        return false;
    }
    std::vector<std::optional<int>> columns;
    for (const auto& ball : *shape.currentShapeBalls) {
        columns.push_back(ball ? ColumnAt(ball->object().localPosition.x) : std::nullopt);
    }
    return game::Forbidden(CurrentBoard(), *kind, columns);
}

bool GameManager::ShowShapePlace(const BallArrays& shape) {
    const bool forbidden = ShapePlaceForbidden(shape);
    const ShapeLayout& layout = LayoutOf(shape.shape);
    const platform::Color tint = forbidden ? ForbiddenTint() : NeutralTint();
    for (std::size_t lane = 0; lane < laneIndicators.size() && lane < 2; ++lane) {
        if ((lane == 0 || layout.usesSecondLane()) && laneIndicators[lane]) {
            platform::Image* image = ImageOf(*laneIndicators[lane]);
            if (image->color != tint) {
                image->color = tint;
            }
        }
    }
    return forbidden;
}

void GameManager::GenerateUnbreakableBall() {
    const int start = recorder.random().Range(0, Config::NUMBER_OF_COLUMNS);
    const std::optional<int> column = game::BlackBallColumn(CurrentBoard(), start);
    // No stack with room on top: no black ball this time.
    if (!column) {
        return;
    }
    const float x = ColumnX(*column);
    const float y = static_cast<float>(Config::GRID_STARTING_Y_COORDINATE + Config::GRID_SIZE);
    BallScript& ball =
        *MakeBall({x, y}, game::CodeOf(game::Colour::Black)).GetComponent<BallScript>();
    balls.arr = Snapshot();
    ball.gridY = *column;
    ball.gridX = FindGround(ball);
    ball.Move(ball.gridX, *column, true);
    ball.reportsLanding = false;
}

}  // namespace manager
