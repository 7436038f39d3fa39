// The waiting shape's balls and lanes and the fit test they show, and the bar's black balls.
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

// Indexed by the colour's code, as ballTemplates is, so the order here has to follow game::CodeOf.
const char* const kColorTags[] = {"Red", "Yellow", "Purple", "Blue", "Green", "Black"};

}  // namespace

// Makes a ball for the board, the waiting shape or the bar alike, and notes it in madeBalls_,
// through which Show later destroys it.
platform::Object& GameManager::BallGenerator(platform::Vec2 ballVector, game::Colour colour) {
    if (!canvas_) {
        canvas_ = world().FindWithTag("Canvas");
    }
    const int color = game::CodeOf(colour);
    platform::Object& ball =
        world().Instantiate(ballTemplates[color], canvas_.get(), {ballVector.x, ballVector.y, 0});
    ball.SetTag(kColorTags[color]);
    BallScript& script = *ball.GetComponent<BallScript>();
    script.color = color;
    script.gm = this;
    // Balls destroyed since the last call leave empty references behind; dropping them here keeps
    // the list from growing with each ball of a long game.
    std::erase_if(madeBalls_, [](const platform::Ref<BallScript>& made) { return !made; });
    madeBalls_.emplace_back(&script);
    return ball;
}

// Needs a game that has a shape. The argument is a copy, so a caller can pass `balls` itself and
// assign the result back to it.
BallArrays GameManager::ShapeGenerator(BallArrays given) {
    balls = std::move(given);
    ShowShape(*game_.shape(), false);
    return balls;
}

// Differs from ShapeGenerator in the `restored` flag alone, which leaves the tint to the caller.
BallArrays GameManager::LoadCurrentShape(BallArrays given) {
    balls = std::move(given);
    ShowShape(*game_.shape(), true);
    return balls;
}

// Makes the balls of the shape in footprint order, so that index k means the same ball here, in
// the shape's colours and in ShapePlaceForbidden.
void GameManager::ShowShape(const game::Shape& shape, bool restored) {
    const game::Footprint& footprint = game::FootprintOf(shape.kind);
    std::vector<platform::Ref<BallScript>> shapeBalls;
    for (int k = 0; k < footprint.count; ++k) {
        const platform::Vec2 at{ColumnX(shape.ColumnOf(k)), game::SpawnPlace(shape.kind, k).y};
        shapeBalls.emplace_back(
            LoadCurrentBall(at, game::CodeOf(shape.colours[k])).GetComponent<BallScript>());
    }
    balls.arr = Snapshot();
    // Only the lanes that the kind uses, each over the ball it follows.
    const int lanes[] = {footprint.firstLane, footprint.secondLane};
    // Each entry is the index of the ball that the lane follows, or negative for a lane the kind
    // does not use. With a second lane of -1, a restored shape hides that indicator, while a new
    // one leaves it as HideLanes did.
    for (std::size_t lane = 0; lane < 2 && lane < laneIndicators.size(); ++lane) {
        platform::Object& indicator = *laneIndicators[lane];
        const bool used = lanes[lane] >= 0;
        if (used) {
            indicator.localPosition.x = ColumnX(shape.ColumnOf(lanes[lane]));
        }
        // A new shape finds the lanes hidden since the last release.
        if (used || restored) {
            ImageOf(indicator)->enabled = used;
        }
    }
    // Set before ShowShapePlace, which reads the balls' places from here.
    balls.currentShapeBalls = std::move(shapeBalls);
    balls.shape = game::CodeOf(shape.kind);
    // A kept shape comes back with the tint it was kept with.
    if (!restored) {
        ShowShapePlace(balls);
    }
}

// Judges the shape by where its balls stand on the screen. Without balls or with an unknown kind
// nothing is forbidden.
bool GameManager::ShapePlaceForbidden(const BallArrays& shape) const {
    const std::optional<game::ShapeKind> kind = game::ShapeKindOf(shape.shape);
    if (!shape.currentShapeBalls || !kind) {
        return false;
    }
    std::vector<std::optional<int>> columns;
    for (const auto& ball : *shape.currentShapeBalls) {
        // A missing ball adds an empty column instead of being skipped, which keeps the later ones
        // at their own index.
        columns.push_back(ball ? ColumnAt(ball->object().localPosition.x) : std::nullopt);
    }
    return game::Forbidden(CurrentBoard(), *kind, columns);
}

// Brings the game into line with the dragged shape, then tints the lanes by the fit test and
// returns its result. The address test lets only the member `balls` move the game's shape; any
// other arrays are merely judged.
bool GameManager::ShowShapePlace(const BallArrays& shape) {
    // The waiting shape where the player has dragged it is the game's.
    if (&shape == &balls && game_.shape() && shape.currentShapeBalls &&
        !shape.currentShapeBalls->empty() && shape.currentShapeBalls->front()) {
        const std::optional<int> column =
            ColumnAt(shape.currentShapeBalls->front()->object().localPosition.x);
        // Undoes the footprint's offset: a first ball in column 3 with offset 1 means the shape's
        // left column is 2. The -1 is never slid to, as the next test also asks for a column.
        const int left =
            column ? *column - game::FootprintOf(game_.shape()->kind).balls[0].column : -1;
        if (column && left != game_.shape()->leftColumn) {
            game::Step slid = game::Slide(game_, left);
            // A slide that is not taken leaves the game's shape where it was, while the tint below
            // still follows the balls on the screen.
            if (slid.taken()) {
                game_ = std::move(slid.game);
                // The shape has moved, so what the last step found no longer speaks for this game
                // and Update has to step it again.
                settledGame_ = false;
            }
        }
    }
    const bool forbidden = ShapePlaceForbidden(shape);
    const std::optional<game::ShapeKind> kind = game::ShapeKindOf(shape.shape);
    const bool secondLane = kind && game::FootprintOf(*kind).UsesSecondLane();
    const platform::Color tint = forbidden ? ForbiddenTint() : NeutralTint();
    for (std::size_t lane = 0; lane < laneIndicators.size() && lane < 2; ++lane) {
        if ((lane == 0 || secondLane) && laneIndicators[lane]) {
            platform::Image* image = ImageOf(*laneIndicators[lane]);
            if (image->color != tint) {
                image->color = tint;
            }
        }
    }
    return forbidden;
}

void GameManager::GenerateUnbreakableBall(const game::BlackBallDropped& dropped) {
    // No stack with room on top: no black ball this time.
    if (!dropped.cell) {
        return;
    }
    // The ball starts in its column one GRID_SIZE beyond row 0 and travels from there to its cell.
    const float x = ColumnX(dropped.column);
    const float y = game::RowY(0) + static_cast<float>(Config::GRID_SIZE);
    BallScript& ball = *BallGenerator({x, y}, game::Colour::Black).GetComponent<BallScript>();
    balls.arr = Snapshot();
    ball.gridY = dropped.cell->column;
    ball.gridX = dropped.cell->row;
    ball.Move(ball.gridX, ball.gridY, true);
    // Take sets ballCount from BallsFell alone, so this ball is not in the count that ViewSettled
    // waits on, and it does not report its landing.
    ball.reportsLanding = false;
}

}  // namespace manager
