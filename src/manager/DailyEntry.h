#pragma once

#include "game/DailyGame.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/World.h"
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

    // Whether the daily game may start (or be taken up) now; otherwise shows why not.
    bool MayStart();
    // Makes the next game screen start today's daily game, unless it takes up a kept one.
    void Request() const;

    const game::CalendarDay& today() const { return today_; }

    // How long the message stays, in frames.
    static constexpr int kMessageFrames = 180;

private:
    game::CalendarDay today_;
    int messageFrames_ = 0;
};

// Today's daily game asked for by the home screen, handed to the game screen across the load.
class DailyGameRequest {
public:
    static void Set(const game::CalendarDay& day) { pending_ = day.Number(); }
    // Called as the game screen sets its game up. A new game is the day's game when the home
    // screen asked for it: it draws from the day's seed and is marked daily in the store; any
    // other new game is ordinary (a restart too). A kept game that comes back keeps its mark.
    // The request is used up either way.
    static void BeginGame(platform::World& world, bool keptGame);

private:
    static inline int pending_ = 0;
};

}  // namespace manager
