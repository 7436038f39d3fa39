#pragma once

namespace conf {

// The action texts that buttons send to their screen controller's Clicked.
struct ButtonConfig {
    static constexpr const char* PLAY = "play";
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* HOME = "home";
    static constexpr const char* INFO = "info";
    static constexpr const char* STATS = "stats";
    static constexpr const char* LANGUAGE = "language";
    static constexpr const char* TUTORIAL = "tutorial";
    static constexpr const char* TUTORIAL_LEFT = "back";
    static constexpr const char* TUTORIAL_RIGHT = "next";
    static constexpr const char* TUTORIAL_EXIT = "tutorial_exit";
    static constexpr const char* TUTORIAL_PLAY = "tutorial_play";
    static constexpr const char* BACKGROUND_MUSIC = "background_music";
    static constexpr const char* SOUND_EFFECT = "sound_effect";
    static constexpr const char* VIBRATION = "vibration";
    static constexpr const char* SKIP_SPLASH = "skipSplash";
    static constexpr const char* SHARE = "share";
    static constexpr const char* RATE = "rate";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* RESTART = "restart";
    static constexpr const char* EXPLODE_ROWS = "explodeRows";
    static constexpr const char* SET_BAR_TO_ZERO = "setBarToZero";
    static constexpr const char* EXPLODE_BLACK_BALLS = "explodeBlackBalls";
    static constexpr const char* DESTROY_MOST_COLOR_BALLS = "destroyMostColorBalls";
    // The home screen's daily game, the records screen's rows and export, the replay's banner.
    static constexpr const char* DAILY = "daily";
    // The choice the daily game offers while an ordinary game is kept.
    static constexpr const char* DAILY_CONTINUE = "dailyContinue";
    static constexpr const char* DAILY_PLAY = "dailyPlay";
    static constexpr const char* DAILY_CHOICE_CLOSE = "dailyChoiceClose";
    static constexpr const char* RECORDS = "records";
    static constexpr const char* WATCH = "watch";
    static constexpr const char* EXPORT = "export";
    static constexpr const char* REPLAY_SPEED = "replaySpeed";
    static constexpr const char* REPLAY_EXIT = "replayExit";
};

}  // namespace conf
