#pragma once

namespace conf {

// The numbers of the game.
struct Config {
    static constexpr int NUMBER_OF_COLORS = 5;
    static constexpr int TOTAL_ODDS = 15;
    static constexpr int DOUBLE_HORIZONTAL_SHAPE_ODDS = 3;
    static constexpr int DOUBLE_VERTICAL_SHAPE_ODDS = 6;
    static constexpr int SINGLE_BALL_SHAPE_ODD = 7;
    static constexpr int TRIPLE_LEFT_SHAPE_ODDS = 11;
    static constexpr int TRIPLE_RIGHT_SHAPE_ODDS = 15;
    static constexpr int NUMBER_OF_ROWS = 10;
    static constexpr int NUMBER_OF_COLUMNS = 8;
    static constexpr int SPAWN_COLUMN = 3;
    static constexpr int GRID_SIZE = 90;
    static constexpr int GRID_STARTING_X_COORDINATE = -316;
    static constexpr int GRID_STARTING_Y_COORDINATE = 192;
    static constexpr int SPAWN_OFFSET = 55;
    static constexpr float STANDARD_INPUT_X_POS = 0.148f;
    static constexpr float STANDARD_INPUT_INCREASE = 0.1f;
    static constexpr int FALL_SPEED = 2000;
    static constexpr int INITIAL_BAR_COUNT = -10;
    static constexpr int BAR_PART_SIZE = 10;
    static constexpr int BAR_TOTAL_SIZE = 30;
    static constexpr int MIN_NUM_OF_BALLS_TO_EXPLODE = 4;
    static constexpr int SCORE_MULTIPLIER = 26;
    static constexpr int GOLD_PER_SCORE = 100;
    static constexpr int RESET_BAR_COST = 20;
    static constexpr int DELETE_BLACK_BALLS_COST = 60;
    static constexpr int DELETE_MOST_COLORED_BALLS_COST = 120;
    static constexpr int DELETE_TWO_ROWS_COST = 150;
    // The daily game's purse, the same for every player so that the day's scores compare: the
    // power-ups it buys are part of the game, not of what a player saved up. It buys the two
    // bottom rows' removal twice, or each of the other three once with 100 to spare, never all
    // four once: the choice is the player's, and no ranked game can spend more.
    static constexpr int DAILY_PURSE = 300;
    // The largest size of a stored count (score, bar count, gold, games played) that the game
    // takes as it is: far beyond any real game, and far enough inside the int range that the
    // game's own sums cannot overflow it.
    static constexpr int MAX_STORED_COUNT = 1000000000;

    static constexpr const char* languages[] = {"en", "tr"};
};

}  // namespace conf
