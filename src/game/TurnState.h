#pragma once

#include <optional>
#include <ostream>

namespace game {

// The steps of a turn; the values are the codes that the saved game stores.
enum class TurnState : int {
    None = 0,
    Traversing = 1,
    Exploding = 2,
    Dropping = 3,
    Moving = 4,
    Interacting = 5,
    Starting = 6,
    Checking = 7,
    GameOvering = 8,
    Paused = 9,
};

constexpr int kTurnStates = 10;

constexpr int CodeOf(TurnState state) {
    return static_cast<int>(state);
}

// The state of a stored code, or none for a code outside 0 to 9.
constexpr std::optional<TurnState> TurnStateOf(int code) {
    if (code < 0 || code >= kTurnStates) {
        return std::nullopt;
    }
    return static_cast<TurnState>(code);
}

// The state's name in the game's design, such as "INTERACTING".
constexpr const char* NameOf(TurnState state) {
    constexpr const char* names[kTurnStates] = {
        "NONE",        "TRAVERSING", "EXPLODING", "DROPPING",    "MOVING",
        "INTERACTING", "STARTING",   "CHECKING",  "GAMEOVERING", "PAUSED"};
    return names[CodeOf(state)];
}

inline std::ostream& operator<<(std::ostream& out, TurnState state) {
    return out << NameOf(state);
}

// Balls explode or fall: a game kept now finishes the turn's matching when it comes back.
constexpr bool IsMidTurn(TurnState state) {
    return state >= TurnState::Traversing && state <= TurnState::Moving;
}

}  // namespace game
