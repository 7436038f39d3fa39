#pragma once

#include "game/DailyGame.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace manager {

// The home screen's way into the day's game, with the day's best daily score beside it.
//
// A daily game left for home is the kept game, marked daily, and both Play and the daily entry
// take it up again.
class DailyEntry : public platform::Component {
public:
    // "Today" and the day's best, or a dash before the day's first daily game.
    platform::Ref<platform::Text> bestText;

    void Start() override;

    // Makes the next new game today's daily game; a kept daily game is taken up as it is.
    void Request() const;

private:
    game::CalendarDay today_;
};

}  // namespace manager
