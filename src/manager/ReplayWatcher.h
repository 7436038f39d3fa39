#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "manager/GameRecord.h"
#include "manager/InputLog.h"
#include "platform/Component.h"
#include "platform/KeyHandler.h"
#include "platform/PreferenceStore.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace manager {

class EventScript;
class GameManager;

// Plays a finished game back on the game screen, move by move at the pace it was played (or
// four times as fast), while the player watches.
//
// Nothing of the replay reaches the player's store: from its creation, before the game screen's
// controller reads anything, the world holds a store of the replay's own, a copy of the
// player's settings without the kept game; the player's store is back when the replay's screen
// goes. The player's keys stay away from the game (Escape and Back leave the replay), and the
// screen's banner covers the game's buttons and touch area.
class ReplayWatcher : public platform::Component, public platform::KeyHandler {
public:
    // Shows the speed, "1x" or "4x".
    platform::Ref<platform::Text> speedText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    bool HandleKey(platform::Key key) override;

    void ToggleSpeed();
    // Back to the records screen.
    void Exit();

    int speed() const { return speed_; }
    // Moves played so far, and in all.
    std::size_t movesPlayed() const { return next_; }
    std::size_t moveCount() const { return moves_.size(); }
    // Set when a move could not be made as it was (a log of another build's rules); the game
    // then stops where it is.
    bool diverged() const { return diverged_; }

    static constexpr int kFastSpeed = 4;

private:
    bool GameWaits() const;
    // Makes the move as the player made it: the shape moved column by column and dropped, or
    // the power-up's button pressed.
    bool Apply(const Move& move);
    bool Drop(int column);

    GameRecord record_;
    std::vector<Move> moves_;
    std::unique_ptr<platform::PreferenceStore> playerStore_;
    platform::Ref<GameManager> gm_;
    platform::Ref<EventScript> touch_;
    std::size_t next_ = 0;
    // The game's frames since the last move, counted at the replay's speed.
    int waited_ = 0;
    int speed_ = 1;
    bool diverged_ = false;
};

}  // namespace manager
