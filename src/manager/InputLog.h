#pragma once

#include <optional>
#include <string>
#include <vector>

namespace manager {

// What the game acted on, in order: the moves that decide its outcome. The window's frames are
// as long as the display makes them, so frames and raw pointer events would not play back the
// same; the game's decisions do, since a turn's outcome depends on them alone: where the shape
// was released, the power-ups bought while it waited, and the trips that kept the game (home
// and back, or the app closed and started again) with the step of the turn they came at.
struct Move {
    enum class Kind : char {
        Drop = 'd',        // the shape released; `value` is its first ball's column
        ResetBar = 'r',    // the bar's reset bought
        TwoRows = 't',     // the two bottom rows' removal bought
        BlackBalls = 'b',  // the black balls' removal bought
        MostColour = 'm',  // the most frequent colour's removal bought
        Kept = 'k',        // the game kept and taken up again; `value` is the step of the turn
    };
    Kind kind = Kind::Drop;
    // The game's frames since the move before: how long the player took, for watching it.
    int frames = 0;
    int value = 0;

    bool operator==(const Move&) const = default;
};

// The text form: "1:" then one "<frames><kind letter>[<value>]" a move, separated by commas, as
// in "1:84d3,40t,12k5". It holds only digits, letters and punctuation: safe in the store and in
// a shared file.
struct InputLog {
    static std::string Encode(const std::vector<Move>& moves);
    // The moves of `text`; none when it is not a log this build reads.
    static std::optional<std::vector<Move>> Decode(const std::string& text);
};

}  // namespace manager
