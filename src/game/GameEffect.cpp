/*
 * Turns one effect of a game step into a short piece of text. The stream operator hands the
 * variant to a visitor, which picks the wording by the effect's type and writes straight to the
 * caller's stream. No line end is written, so whoever prints several effects separates them.
 */
#include "game/GameEffect.h"

namespace game {

namespace {

std::ostream& operator<<(std::ostream& out, Cell cell) {
    return out << cell.row << "," << cell.column;
}

struct Describe {
    std::ostream& out;

    void operator()(const ShapeMade& made) const {
        out << "shape " << CodeOf(made.shape.kind) << " ";
        for (Colour colour : made.shape.colours) {
            out << LetterOf(colour);
        }
    }
    void operator()(const BallsFell& fell) const {
        out << "fell";
        for (const BallFall& fall : fell.falls) {
            out << " ";
            // A ball that starts on the board reads "7,3>9,3", row before column; one without a
            // start cell reads "above>9,3".
            if (fall.from) {
                out << *fall.from;
            } else {
                out << "above";
            }
            out << ">" << fall.to;
        }
    }
    void operator()(const Exploded& exploded) const {
        out << "exploded";
        for (Cell cell : exploded.cells) {
            out << " " << cell;
        }
        out << " for " << exploded.points;
    }
    void operator()(const BlackBallDropped& dropped) const {
        out << "black ball over " << dropped.column;
        if (dropped.cell) {
            out << " to " << *dropped.cell;
        } else {
            out << ", no room";
        }
    }
    void operator()(const GameEnded& ended) const { out << "game over, " << ended.gold << " gold"; }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Effect& effect) {
    std::visit(Describe{out}, effect);
    return out;
}

}  // namespace game
