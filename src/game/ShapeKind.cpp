#include "game/ShapeKind.h"

#include "conf/Config.h"

namespace game {

using conf::Config;

int Footprint::Width() const {
    int width = 0;
    for (int k = 0; k < count; ++k) {
        width = balls[k].column + 1 > width ? balls[k].column + 1 : width;
    }
    return width;
}

int Footprint::BallsInColumnOf(int k) const {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        n += balls[i].column == balls[k].column;
    }
    return n;
}

const Footprint& FootprintOf(ShapeKind kind) {
    static const std::array<Footprint, kShapeKinds> footprints = {{
        // ball 0 left, ball 1 right
        {2, {{{0, 0}, {1, 0}}}, 0, 1, 0, 1},
        // ball 0 above ball 1
        {2, {{{0, 1}, {0, 0}}}, 0, -1, 0, 1},
        {1, {{{0, 0}}}, 0, -1, 0, 0},
        // ball 0 above ball 1 in the left column, ball 2 right of ball 1
        {3, {{{0, 1}, {0, 0}, {1, 0}}}, 1, 2, 1, 2},
        // ball 0 above ball 1 in the right column, ball 2 left of ball 1
        {3, {{{1, 1}, {1, 0}, {0, 0}}}, 2, 1, 2, 0},
    }};
    return footprints[CodeOf(kind)];
}

ShapeKind ShapeKindOfDraw(int draw) {
    if (draw <= Config::DOUBLE_HORIZONTAL_SHAPE_ODDS) {
        return ShapeKind::DoubleHorizontal;
    }
    if (draw <= Config::DOUBLE_VERTICAL_SHAPE_ODDS) {
        return ShapeKind::DoubleVertical;
    }
    if (draw <= Config::SINGLE_BALL_SHAPE_ODD) {
        return ShapeKind::Single;
    }
    if (draw <= Config::TRIPLE_LEFT_SHAPE_ODDS) {
        return ShapeKind::TripleLeft;
    }
    return ShapeKind::TripleRight;
}

}  // namespace game
