#include "manager/ReplayWatcher.h"

#include <string>

#include "conf/ButtonConfig.h"
#include "conf/PrefKeys.h"
#include "manager/GameManager.h"
#include "manager/LanguageManager.h"
#include "manager/ReplayRequest.h"
#include "manager/WidgetSwitch.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/ShortNote.h"

namespace manager {

void ReplayWatcher::Awake() {
    std::optional<GameRecord> record = ReplayRequest::Of(world()).Take();
    if (!record) {
        platform::Log::Warning("No finished game was chosen to watch");
        Exit();
        return;
    }
    gameId_ = record->id;
    world().DontDestroyOnLoad(object());
    // It loads the game screen, which plays in a store of the replay's own.
    player_ = std::make_unique<ReplayPlayer>(world(), *record);
    SetText(speedText, "1x");
}

void ReplayWatcher::Update() {
    GameManager* gm = player_ ? player_->Game() : nullptr;
    if (!gm) {
        return;
    }
    // A game without a move has nothing to show: it says so and the watch ends.
    if (player_->total() == 0 && player_->status() != ReplayPlayer::Status::Failed) {
        if (!emptyTold_ && note) {
            emptyTold_ = true;
            note->Show(LanguageManager::GetText("replayEmpty"));
        } else if (!note || !note->Showing()) {
            Exit();
        }
        return;
    }
    if (player_->status() == ReplayPlayer::Status::Failed && !failureTold_) {
        failureTold_ = true;
        platform::Log::Warning("The replay of finished game " + std::to_string(gameId_) +
                               " stops: " + player_->failure());
    }
    if (!gm->gameOver) {
        // The replay pauses for nothing: a trip to the background would leave the game paused
        // behind the banner, where the player cannot resume it.
        if (gm->pauseEnabled) {
            gm->Clicked(conf::ButtonConfig::PAUSE);
        }
        world().time().timeScale = static_cast<float>(speed_);
    }
    // Runs before the game's own step: as between two frames. A finger held on the screen
    // holds only the next drop; the moves tied to a step of the turn come at their step.
    for (int i = 0; i < speed_; ++i) {
        player_->BeforeFrame(true);
    }
}

void ReplayWatcher::OnApplicationPause(bool paused) {
    (void)paused;
    // As on every screen: the splash plays on the next visit home.
    world().prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 0);
}

void ReplayWatcher::OnDestroy() {
    world().time().timeScale = 1;
}

bool ReplayWatcher::HandleKey(platform::Key key) {
    if (key == platform::Key::Escape || key == platform::Key::Back) {
        Exit();
    }
    return true;
}

void ReplayWatcher::ToggleSpeed() {
    speed_ = speed_ == 1 ? kFastSpeed : 1;
    SetText(speedText, std::to_string(speed_) + "x");
}

void ReplayWatcher::Exit() {
    // Goes with the game screen.
    world().DestroyOnLoad(object());
    world().LoadScreen("Records");
}

}  // namespace manager
