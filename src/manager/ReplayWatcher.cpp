#include "manager/ReplayWatcher.h"

#include <string>
#include <type_traits>
#include <variant>

#include "conf/ButtonConfig.h"
#include "conf/PrefKeys.h"
#include "manager/GameManager.h"
#include "manager/ReplayRequest.h"
#include "manager/WidgetSwitch.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace manager {

using conf::PrefKeys;

namespace {

// The player's settings (language, sound, the best score the summary shows) without the kept
// game.
std::unique_ptr<platform::PreferenceStore> ReplayStore(const platform::PreferenceStore& player) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    for (const auto& [key, value] : player.values()) {
        std::visit(
            [&store, &key = key](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, int>) {
                    store->SetInt(key, held);
                } else if constexpr (std::is_same_v<T, float>) {
                    store->SetFloat(key, held);
                } else {
                    store->SetString(key, held);
                }
            },
            value);
    }
    store->SetInt(PrefKeys::TO_HOME, 0);
    return store;
}

}  // namespace

void ReplayWatcher::Awake() {
    // Always a store of its own, even with nothing to watch: no game screen that comes up under
    // the watcher may take up or keep the player's game.
    playerStore_ = world().SwapPrefs(ReplayStore(world().prefs()));
    std::optional<GameRecord> record = ReplayRequest::Take();
    if (!record) {
        platform::Log::Warning("No finished game was chosen to watch");
        Exit();
        return;
    }
    gameId_ = record->id;
    world().DontDestroyOnLoad(object());
    // It sets the game's starting gold in the replay's store and loads the game screen.
    player_ = std::make_unique<ReplayPlayer>(world(), *record);
    SetText(speedText, "1x");
}

void ReplayWatcher::Update() {
    // Over the game screen, whichever loaded last.
    object().SetAsLastSibling();
    GameManager* gm = world().FindObjectOfType<GameManager>();
    if (!player_ || !gm) {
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
    // A finger held on the screen holds the shape, as in play: the replay waits for it to lift.
    if (world().events().pointerPressed()) {
        return;
    }
    // Runs before the game's own step: as between two frames.
    for (int i = 0; i < speed_; ++i) {
        player_->BeforeFrame(true);
    }
}

void ReplayWatcher::OnApplicationPause(bool paused) {
    (void)paused;
    // As on every screen: the splash plays on the next visit home.
    if (playerStore_) {
        playerStore_->SetInt(PrefKeys::SPLASH_PLAYED, 0);
    }
}

void ReplayWatcher::OnDestroy() {
    if (playerStore_) {
        world().SwapPrefs(std::move(playerStore_));
    }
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
    // Goes with the game screen, and first of all, so that the player's store is back before
    // anything of the next screen reads the store.
    world().DestroyOnLoad(object());
    object().SetAsFirstSibling();
    world().LoadScreen("Records");
}

}  // namespace manager
