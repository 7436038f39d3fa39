#pragma once

#include "conf/Config.h"

namespace game {

// The sums of score, bar and gold.

// Points of an explosion of `exploding` balls in a chain whose multiplier is `combo`.
constexpr int ExplosionPoints(int combo, int exploding) {
    return combo * exploding * conf::Config::SCORE_MULTIPLIER;
}

// The bar count once `exploding` balls explode; `holdsDisplay` tells whether the gauge keeps
// showing the old count until the turn ends.
struct BarChange {
    int bar;
    bool holdsDisplay;
};
constexpr BarChange BarAfterExplosion(int bar, int combo, int exploding) {
    using conf::Config;
    const int d = bar - exploding;
    if (combo > 1) {
        return {d <= Config::INITIAL_BAR_COUNT ? Config::INITIAL_BAR_COUNT : d, false};
    }
    if (d < 0) {
        return {Config::INITIAL_BAR_COUNT, false};
    }
    // The turn's own bar step is taken back too.
    return {d - Config::BAR_PART_SIZE, true};
}

// An empty power-up selection still runs a matching pass, which adds a turn's bar; this takes
// it back.
constexpr int BarAfterEmptySelection(int bar) {
    using conf::Config;
    return bar - Config::BAR_PART_SIZE > Config::BAR_PART_SIZE ? bar - Config::BAR_PART_SIZE
                                                               : bar - 2 * Config::BAR_PART_SIZE;
}

// Whether a bar reset changes the bar: it empties a bar that holds something, and never raises
// one still below zero (every game starts there), so a bar at zero or below has nothing to reset.
constexpr bool BarResetChanges(int bar) {
    return bar > 0;
}

// Whether the bar is full: it then drops a black ball and starts again BAR_TOTAL_SIZE lower.
constexpr bool BarOverflows(int bar) {
    return bar >= conf::Config::BAR_TOTAL_SIZE;
}

// The gold a finished game earns.
constexpr int GoldFor(int score) {
    return score / conf::Config::GOLD_PER_SCORE;
}

}  // namespace game
