#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardChecker.h"
#include "platform/World.h"

namespace app {

// Checks, after every frame of a run, what a player could lose beyond the board's consistency
// (which it asks BoardChecker): the score only grows by the points of an explosion, as it
// starts; gold never falls below zero, only changes by a power-up's price or the game-over
// award, and a power-up button is clickable only with the gold to pay for it; a paid request is
// carried out; after game over nothing changes the game; a game left for home while a shape
// waited comes back with the same board, score, bar and shape, and one left during an explosion
// does not bring back the balls whose points it already counted; and a game never stays busy
// (balls falling, exploding, a new shape on its way) for longer than any turn takes.
class PlayChecker {
public:
    std::string Check(platform::World& world);
    // The store was written from outside the game: what the next game loads is not the last
    // game's to answer for.
    void Forget();

private:
    using Board = std::array<std::array<int, 8>, 10>;  // colour codes, -1 empty
    struct Waiting {
        Board board;
        int score;
        int barCount;
        int kind;
        std::vector<std::array<float, 3>> shape;  // x, y, colour
    };
    struct Exploding {
        int balls;  // in the explosion, whose points are counted
        int cells;  // full cells of the board, the exploding balls' among them
        int score;
    };

    std::string CheckGame(manager::GameManager& gm, const platform::PreferenceStore& prefs,
                          bool fresh);
    std::string CheckGold(manager::GameManager& gm, const platform::PreferenceStore& prefs,
                          bool fresh);
    std::string CheckRestored(manager::GameManager& gm);
    static std::optional<Waiting> WaitingOf(manager::GameManager& gm);
    static std::optional<Exploding> ExplodingOf(manager::GameManager& gm);

    BoardChecker board_;
    platform::Ref<manager::GameManager> game_;
    bool hadGame_ = false;
    std::optional<int> gold_;  // of the last frame, carried from one game to the next
    // While a daily game plays from its own purse: the player's gold, which its award joins
    // and the next game starts from.
    std::optional<int> playerGold_;
    int score_ = 0;
    bool summary_ = false;
    // Whether the game's gold has been paid: once, when it has come to its end.
    bool awarded_ = false;
    std::array<bool, 3> requests_{};
    long busyFrames_ = 0;
    int framesOfGame_ = 0;
    std::optional<Waiting> lastWaiting_;
    std::optional<Exploding> lastExploding_;
    // What the game was doing when it was left for home; compared when it comes back.
    std::optional<Waiting> leftWaiting_;
    std::optional<Exploding> leftExploding_;
};

}  // namespace app
