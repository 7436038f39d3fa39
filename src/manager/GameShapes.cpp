// Making the waiting shape, its lane indicators and fit test, and dropping black balls.
#include <array>

#include "conf/Config.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/ShapeLayout.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;

namespace {

const char* const kColorTags[] = {"Red", "Yellow", "Purple", "Blue", "Green", "Black"};
constexpr int kBlack = 5;

// The same formula as a column's centre. Restoring a kept shape compares x with the centres for
// exact equality, so the two must stay in step.
constexpr float kLeftX =
    Config::GRID_SIZE * Config::SPAWN_COLUMN + Config::GRID_STARTING_X_COORDINATE;
constexpr float kRightX = kLeftX + Config::GRID_SIZE;
// DropShape takes only balls above GRID_STARTING_Y_COORDINATE, so a waiting shape's heights must
// stay over it.
constexpr float kLowerY =
    Config::GRID_STARTING_Y_COORDINATE + Config::GRID_SIZE + Config::SPAWN_OFFSET;
constexpr float kUpperY = kLowerY + Config::GRID_SIZE;

// The odds are running upper bounds, each included in its kind, and must rise in the order tested.
// With bounds of 20 and 40, a draw of 20 gives kind 0 and 21 gives kind 1.
int KindOfDraw(int draw) {
    if (draw <= Config::DOUBLE_HORIZONTAL_SHAPE_ODDS)
        return 0;
    if (draw <= Config::DOUBLE_VERTICAL_SHAPE_ODDS)
        return 1;
    if (draw <= Config::SINGLE_BALL_SHAPE_ODD)
        return 2;
    if (draw <= Config::TRIPLE_LEFT_SHAPE_ODDS)
        return 3;
    return 4;
}

}  // namespace

// The order of the balls matters: the two numbers after them are the indices of the balls that the
// lanes follow (-1 for no second lane), and ShapePlaceForbidden and the kept game also go by
// index. In kind 3, ball 1 is the foot of the left stack and ball 2 the single ball on the right.
const ShapeLayout& LayoutOf(int kind) {
    // Made once: the touch handler asks for a layout every frame.
    static const std::array<ShapeLayout, 5> layouts = {{
        {{{kLeftX, kLowerY}, {kRightX, kLowerY}}, 0, 1},
        {{{kLeftX, kUpperY}, {kLeftX, kLowerY}}, 0, -1},
        {{{kLeftX, kLowerY}}, 0, -1},
        {{{kLeftX, kUpperY}, {kLeftX, kLowerY}, {kRightX, kLowerY}}, 1, 2},
        {{{kRightX, kUpperY}, {kRightX, kLowerY}, {kLeftX, kLowerY}}, 2, 1},
    }};
    return layouts[kind >= 0 && kind < 4 ? kind : 4];
}

// The colour indexes both the templates and the tags without a check, so callers must pass 0 to 5.
platform::Object& GameManager::MakeBall(platform::Vec2 position, int color) {
    platform::Object* canvas = world().FindWithTag("Canvas");
    platform::Object& ball =
        world().Instantiate(ballTemplates[color], canvas, {position.x, position.y, 0});
    ball.SetTag(kColorTags[color]);
    ball.GetComponent<BallScript>()->color = color;
    return ball;
}

platform::Object& GameManager::BallGenerator(platform::Vec2 ballVector) {
    return MakeBall(ballVector, recorder.random().Range(0, Config::NUMBER_OF_COLORS));
}

BallArrays GameManager::ShapeGenerator(BallArrays result) {
    // The kind is drawn first, then one colour for each ball in layout order. A game played again
    // from its seed depends on this order of draws.
    const int kind = KindOfDraw(recorder.random().Range(1, Config::TOTAL_ODDS + 1));
    const ShapeLayout layout = LayoutOf(kind);
    std::vector<platform::Ref<BallScript>> shapeBalls;
    for (platform::Vec2 position : layout.balls) {
        shapeBalls.emplace_back(BallGenerator(position).GetComponent<BallScript>());
    }
    // Taken once the balls exist, because DropShape looks for the shape's balls in this array.
    result.arr = Snapshot();

    std::vector<platform::Object*> lanes;
    lanes.push_back(laneIndicators[0].get());
    laneIndicators[0]->localPosition = {kLeftX, laneIndicators[0]->localPosition.y, 0};
    if (layout.usesSecondLane()) {
        lanes.push_back(laneIndicators[1].get());
        laneIndicators[1]->localPosition = {kRightX, laneIndicators[1]->localPosition.y, 0};
    }
    auto free = [this](int row, int column) { return !gridArea[row][column].isFull; };
    // Assumes the game is lost until one position with room is found, which also ends the loop.
    gameOver = true;
    // Shapes two columns wide also test column c + 1, so they stop at 6, where they cover columns
    // 6 and 7.
    const int lastColumn = kind == 1 || kind == 2 ? 7 : 6;
    for (int c = 0; c <= lastColumn && gameOver; ++c) {
        switch (kind) {
            case 0:
                gameOver = !(free(0, c) && free(0, c + 1));
                break;
            case 1:
                gameOver = !(free(0, c) && free(1, c));
                break;
            case 2:
                gameOver = !free(0, c);
                break;
            case 3:
                gameOver = !(free(0, c) && free(1, c) && free(0, c + 1));
                break;
            default:
                gameOver = !(free(0, c) && free(0, c + 1) && free(1, c + 1));
                break;
        }
    }

    for (platform::Object* lane : lanes) {
        ImageOf(*lane)->enabled = true;
    }

    // The balls must be in the result before ShowShapePlace reads it; without them the place would
    // count as allowed and the lanes would turn neutral.
    result.currentShapeBalls = std::move(shapeBalls);
    result.shape = kind;
    ShowShapePlace(result);
    return result;
}

// Judges the shape where it hangs now, while ShapeGenerator looks for room anywhere on the board.
// Columns are matched by exact x, so a ball between two columns is over neither. With no waiting
// shape nothing is forbidden.
bool GameManager::ShapePlaceForbidden(const BallArrays& shape) const {
    if (!shape.currentShapeBalls || shape.shape < 0 || shape.shape > 4) {
        return false;
    }
    const auto& shapeBalls = *shape.currentShapeBalls;
    auto over = [&](std::size_t k, int column) {
        return k < shapeBalls.size() && shapeBalls[k] &&
               shapeBalls[k]->object().localPosition.x == gridArea[0][column].gridPosition.x;
    };
    // Each column under the shape needs free top cells for all of the shape's balls in it.
    for (int j = 0; j < Config::NUMBER_OF_COLUMNS; ++j) {
        const bool top = gridArea[0][j].isFull;
        const bool second = gridArea[1][j].isFull;
        bool forbidden = false;
        switch (shape.shape) {
            case 0:
                forbidden = (over(0, j) || over(1, j)) && top;
                break;
            case 1:
                // Both balls of the stack share one x, so testing the first is enough, but the
                // column needs two free cells.
                forbidden = over(0, j) && (top || second);
                break;
            case 2:
                forbidden = over(0, j) && top;
                break;
            default:
                // Ball 1 stands for the stack and ball 2 for the single ball. With kind 3 over
                // columns 3 and 4, a full cell in row 1 forbids the place in column 3 but not in
                // column 4.
                forbidden = (over(2, j) && top) || (over(1, j) && (top || second));
                break;
        }
        if (forbidden) {
            return true;
        }
    }
    return false;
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

// Searches from a random column to the right, wrapping round: with 8 columns and a start of 6 it
// tries 6, 7, 0, 1 and so on. The draw is taken even when no column qualifies.
void GameManager::GenerateUnbreakableBall() {
    const int start = recorder.random().Range(0, Config::NUMBER_OF_COLUMNS);
    int column = -1;
    for (int step = 0; step < Config::NUMBER_OF_COLUMNS && column < 0; ++step) {
        const int c = (start + step) % Config::NUMBER_OF_COLUMNS;
        // A full bottom cell means that the column holds a stack, and a free top cell that there
        // is room on it.
        if (!gridArea[0][c].isFull && gridArea[Config::NUMBER_OF_ROWS - 1][c].isFull) {
            column = c;
        }
    }
    // No stack with room on top: no black ball this time.
    if (column < 0) {
        return;
    }
    const float x =
        static_cast<float>(Config::GRID_SIZE * column + Config::GRID_STARTING_X_COORDINATE);
    const float y = static_cast<float>(Config::GRID_STARTING_Y_COORDINATE + Config::GRID_SIZE);
    BallScript& ball = *MakeBall({x, y}, kBlack).GetComponent<BallScript>();
    balls.arr = Snapshot();
    // On a ball, gridX is the row and gridY the column, so the column goes into gridY.
    ball.gridY = column;
    ball.gridX = FindGround(ball);
    ball.Move(ball.gridX, column, true);
    ball.reportsLanding = false;
}

}  // namespace manager
