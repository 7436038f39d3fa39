#pragma once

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

constexpr int CodeOf(TurnState state) {
    return static_cast<int>(state);
}

// Balls explode or fall: a game kept now finishes the turn's matching when it comes back.
constexpr bool IsMidTurn(int code) {
    return code >= CodeOf(TurnState::Traversing) && code <= CodeOf(TurnState::Moving);
}

}  // namespace game
