#pragma once

#include <cstddef>
#include <memory>

#include "manager/ReplayPlayer.h"
#include "platform/Component.h"
#include "platform/KeyHandler.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

namespace ui {
class ShortNote;
}  // namespace ui

namespace manager {

// Plays a finished game back on the game screen while the player watches: at the pace it was
// played, or four times as fast.
//
// The replay player keeps the game in a store of its own, so that nothing of the replay reaches
// the player's. The watcher and its banner stay over the game screen, also when a trip home in
// the game's log loads it again. The player's keys stay away from the game (Escape and Back
// leave the replay); the banner's cover takes every touch its buttons do not.
class ReplayWatcher : public platform::Component, public platform::KeyHandler {
public:
    // Shows the speed, "1x" or "4x".
    platform::Ref<platform::Text> speedText;
    // Says why a game cannot be watched before the watch ends by itself.
    platform::Ref<ui::ShortNote> note;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    bool HandleKey(platform::Key key) override;

    void ToggleSpeed();
    // Back to the records screen, the player's store in place again.
    void Exit();

    int speed() const { return speed_; }
    std::size_t movesPlayed() const { return player_ ? player_->made() : 0; }
    std::size_t moveCount() const { return player_ ? player_->total() : 0; }
    ReplayPlayer::Status status() const {
        return player_ ? player_->status() : ReplayPlayer::Status::Failed;
    }

    static constexpr int kFastSpeed = 4;

private:
    std::unique_ptr<ReplayPlayer> player_;
    std::int64_t gameId_ = 0;
    int speed_ = 1;
    bool failureTold_ = false;
    bool emptyTold_ = false;
};

}  // namespace manager
