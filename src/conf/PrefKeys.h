#pragma once

namespace conf {

// Every key the game keeps in the preference store. The saved game's per-ball keys are built
// from the prefixes and suffixes below with the ball's index in between.
struct PrefKeys {
    static constexpr const char* LANGUAGE = "language";
    static constexpr const char* BACKGROUND_MUSIC_MUTE = "backgroundMusicMute";
    static constexpr const char* SOUND_MUTE = "soundMute";
    static constexpr const char* VIBRATION_MUTE = "vibrationMute";
    static constexpr const char* SPLASH_PLAYED = "splashPlayed";
    static constexpr const char* FIRST_RUN = "firstRun";
    static constexpr const char* HIGH_SCORE = "HighScore";
    static constexpr const char* GOLD = "Gold";
    static constexpr const char* GAMES_PLAYED = "gamesPlayed";
    static constexpr const char* TOTAL_SCORE = "totalScore";
    static constexpr const char* TO_HOME = "toHome";

    // The daily ranking: the player's switch (1: off), the board's address on the desktop, the
    // install's random id, the name the player ranks under, and a submission still to send
    // (its replay, the game's seed and score).
    static constexpr const char* RANKING_OFF = "rankingOff";
    static constexpr const char* BOARD_ADDRESS = "boardAddress";
    static constexpr const char* PLAYER_ID = "playerId";
    static constexpr const char* RANKING_NAME = "rankingName";
    static constexpr const char* RANKING_PENDING = "rankingPending";
    static constexpr const char* RANKING_PENDING_SEED = "rankingPendingSeed";
    static constexpr const char* RANKING_PENDING_SCORE = "rankingPendingScore";

    // The saved game.
    static constexpr const char* CURRENT_SCORE = "currentScore";
    static constexpr const char* BAR_COUNT = "barCount";
    static constexpr const char* STATE = "state";
    static constexpr const char* FORBIDDEN_MOVE = "forbiddenMove";
    static constexpr const char* SHAPE = "shape";
    static constexpr const char* BALLS_LENGTH = "balls.arr.Length";
    static constexpr const char* SHAPE_BALLS_LENGTH = "currentShapeBalls.Length";
    static constexpr const char* BALL_PREFIX = "balls.arr_";
    static constexpr const char* SHAPE_BALL_PREFIX = "currentShapeBalls_";
    static constexpr const char* GRID_X = "_gridX";
    static constexpr const char* GRID_Y = "_gridY";
    static constexpr const char* COLOR = "_color";
    static constexpr const char* FLAG = "_flag";
    static constexpr const char* POS_X = "_posX";
    static constexpr const char* POS_Y = "_posY";
    // The kept game's own random draws and its log of moves so far, for its record.
    static constexpr const char* GAME_SEED = "gameSeed";
    static constexpr const char* GAME_DRAWS = "gameDraws";
    static constexpr const char* GAME_LOG = "gameLog";
    static constexpr const char* GAME_STARTED = "gameStarted";
    static constexpr const char* GAME_DAILY = "gameDaily";
    // What a kept daily game has left of its own purse (absent: all of it); the player's gold
    // is not the daily game's.
    static constexpr const char* DAILY_PURSE = "dailyPurse";
    // Marks a ball record as one of the waiting shape's balls, so that a board ball in row 0,
    // column 0 is not taken for one.
    static constexpr const char* IS_SHAPE = "_shape";
};

}  // namespace conf
