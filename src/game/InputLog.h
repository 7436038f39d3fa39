#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// What the game acted on, in order: the moves that decide its outcome. The window's frames are
// as long as the display makes them, so frames and raw pointer events would not play back the
// same; the game's decisions do, since a turn's outcome depends on them alone: where the shape
// was released, the power-ups bought, and the trips that kept the game (home and back, or the
// app closed and started again). A power-up or a trip changes the outcome by the step of the
// turn it comes at (before or after the next shape is drawn, a black ball dropped, a chain
// exploded), so it carries that step: the count of the changes since the move before of the
// game's state (the states between turns taken as one), of whether an explosion plays and of
// the draws taken.
struct Move {
    enum class Kind : char {
        Drop = 'd',        // the shape released; `value` is its first ball's column
        ResetBar = 'r',    // the bar's reset bought; `value` is the step, as for the rest
        TwoRows = 't',     // the two bottom rows' removal bought
        BlackBalls = 'b',  // the black balls' removal bought
        MostColour = 'm',  // the most frequent colour's removal bought
        Kept = 'k',        // the game kept and taken up again
    };
    Kind kind = Kind::Drop;
    // The game's frames since the move before: how long the player took, for watching it.
    int frames = 0;
    int value = 0;

    bool operator==(const Move&) const = default;
};

// A game's moves and the gold it started with, which the power-ups it bought were paid from.
//
// The text form: "1:", the starting gold, ":", then one "<frames><kind letter><value>" a move,
// separated by commas, as in "1:200:84d3,40t0,12k5". It holds only digits, letters and
// punctuation: safe in the store and in a shared file.
struct InputLog {
    int startingGold = 0;
    std::vector<Move> moves;

    std::string Encode() const;
    // The log in `text`; none when it is not a log this build reads.
    static std::optional<InputLog> Decode(const std::string& text);

    bool operator==(const InputLog&) const = default;
};

}  // namespace game
