// Making the waiting shape, its lane indicators and fit test, and dropping black balls.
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

constexpr float kLeftX =
    Config::GRID_SIZE * Config::SPAWN_COLUMN + Config::GRID_STARTING_X_COORDINATE;
constexpr float kRightX = kLeftX + Config::GRID_SIZE;
constexpr float kLowerY =
    Config::GRID_STARTING_Y_COORDINATE + Config::GRID_SIZE + Config::SPAWN_OFFSET;
constexpr float kUpperY = kLowerY + Config::GRID_SIZE;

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

ShapeLayout LayoutOf(int kind) {
    switch (kind) {
        case 0:
            return {{{kLeftX, kLowerY}, {kRightX, kLowerY}}, true};
        case 1:
            return {{{kLeftX, kUpperY}, {kLeftX, kLowerY}}, false};
        case 2:
            return {{{kLeftX, kLowerY}}, false};
        case 3:
            return {{{kLeftX, kUpperY}, {kLeftX, kLowerY}, {kRightX, kLowerY}}, true};
        default:
            return {{{kRightX, kUpperY}, {kRightX, kLowerY}, {kLeftX, kLowerY}}, true};
    }
}

platform::Object& GameManager::MakeBall(platform::Vec2 position, int color) {
    platform::Object* canvas = world().FindWithTag("Canvas");
    platform::Object& ball =
        world().Instantiate(ballTemplates[color], canvas, {position.x, position.y, 0});
    ball.SetTag(kColorTags[color]);
    ball.GetComponent<BallScript>()->color = color;
    return ball;
}

platform::Object& GameManager::BallGenerator(platform::Vec2 ballVector) {
    return MakeBall(ballVector, world().random().Range(0, Config::NUMBER_OF_COLORS));
}

BallArrays GameManager::ShapeGenerator(BallArrays result) {
    const int kind = KindOfDraw(world().random().Range(1, Config::TOTAL_ODDS + 1));
    const ShapeLayout layout = LayoutOf(kind);
    std::vector<platform::Ref<BallScript>> shapeBalls;
    for (platform::Vec2 position : layout.balls) {
        shapeBalls.emplace_back(BallGenerator(position).GetComponent<BallScript>());
    }
    result.arr = Snapshot();

    std::vector<platform::Object*> lanes;
    lanes.push_back(laneIndicators[0].get());
    laneIndicators[0]->localPosition = {kLeftX, laneIndicators[0]->localPosition.y, 0};
    if (layout.usesSecondLane) {
        lanes.push_back(laneIndicators[1].get());
        laneIndicators[1]->localPosition = {kRightX, laneIndicators[1]->localPosition.y, 0};
    }
    for (platform::Object* lane : lanes) {
        ImageOf(*lane)->color = NeutralTint();
    }

    auto free = [this](int row, int column) { return !gridArea[row][column].isFull; };
    gameOver = true;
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

    const int left = Config::SPAWN_COLUMN;
    const int right = left + 1;
    bool forbidden = false;
    switch (kind) {
        case 0:
            forbidden = !free(0, left) || !free(0, right);
            break;
        case 1:
            forbidden = !free(0, left) || !free(1, left);
            break;
        case 2:
            forbidden = !free(0, left);
            break;
        case 3:
            forbidden = !free(0, left) || !free(0, right) || !free(1, left);
            break;
        default:
            forbidden = !free(0, left) || !free(0, right) || !free(1, right);
            break;
    }
    for (platform::Object* lane : lanes) {
        if (forbidden) {
            ImageOf(*lane)->color = ForbiddenTint();
        }
        ImageOf(*lane)->enabled = true;
    }

    result.currentShapeBalls = std::move(shapeBalls);
    result.shape = kind;
    return result;
}

void GameManager::GenerateUnbreakableBall() {
    const int start = world().random().Range(0, Config::NUMBER_OF_COLUMNS);
    int column = -1;
    for (int step = 0; step < Config::NUMBER_OF_COLUMNS && column < 0; ++step) {
        const int c = (start + step) % Config::NUMBER_OF_COLUMNS;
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
    ball.gridY = column;
    ball.gridX = FindGround(ball);
    ball.Move(ball.gridX, column, true);
}

}  // namespace manager
