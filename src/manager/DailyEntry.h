#pragma once

#include <limits>

#include "game/DailyGame.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace manager {

// The home screen's way into the day's game, with the day's best daily score beside it.
//
// A daily game and the kept ordinary game never share the one saved game: while an ordinary game
// is kept, the daily game waits (the entry says to finish the kept game first) and the kept game
// stays as it is. A daily game left for home is the kept game, marked daily, and both Play and
// the daily entry take it up again.
class DailyEntry : public platform::Component {
public:
    // "Today" and the day's best, or a dash before the day's first daily game.
    platform::Ref<platform::Text> bestText;
    // Says why the daily game cannot start now; hidden again after a while.
    platform::Ref<platform::Text> messageText;

    void Start() override;
    void Update() override;
    float QuietSeconds() const override {
        return messageFrames_ > 0 ? 0 : std::numeric_limits<float>::infinity();
    }

    // Whether the daily game may start (or be taken up) now; otherwise shows why not.
    bool MayStart();
    // Makes the next new game today's daily game; a kept daily game is taken up as it is.
    void Request() const;

    // How long the message stays, in frames.
    static constexpr int kMessageFrames = 180;

private:
    game::CalendarDay today_;
    int messageFrames_ = 0;
};

}  // namespace manager
