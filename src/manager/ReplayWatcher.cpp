#include "manager/ReplayWatcher.h"

#include <cmath>
#include <string>
#include <variant>

#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "manager/BallScript.h"
#include "manager/EventScript.h"
#include "manager/GameManager.h"
#include "manager/ReplayRequest.h"
#include "manager/WidgetSwitch.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace manager {

using conf::ButtonConfig;
using conf::Config;
using conf::PrefKeys;

namespace {

// The price of a power-up move; 0 for the others.
int Price(Move::Kind kind) {
    switch (kind) {
        case Move::Kind::ResetBar:
            return Config::RESET_BAR_COST;
        case Move::Kind::BlackBalls:
            return Config::DELETE_BLACK_BALLS_COST;
        case Move::Kind::MostColour:
            return Config::DELETE_MOST_COLORED_BALLS_COST;
        case Move::Kind::TwoRows:
            return Config::DELETE_TWO_ROWS_COST;
        case Move::Kind::Drop:
        case Move::Kind::Kept:
            break;
    }
    return 0;
}

// The player's settings (language, sound, the best score the summary shows) without the kept
// game, and the gold that the game's power-ups cost, so that each buys as it did.
std::unique_ptr<platform::PreferenceStore> ReplayStore(const platform::PreferenceStore& player,
                                                       const std::vector<Move>& moves) {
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
    store->DeleteKey(PrefKeys::DAILY_GAME);
    int gold = 0;
    for (const Move& move : moves) {
        gold += Price(move.kind);
    }
    store->SetInt(PrefKeys::GOLD, gold);
    return store;
}

}  // namespace

void ReplayWatcher::Awake() {
    if (std::optional<GameRecord> request = ReplayRequest::Take()) {
        record_ = std::move(*request);
        if (std::optional<std::vector<Move>> moves = InputLog::Decode(record_.log)) {
            moves_ = std::move(*moves);
        } else {
            platform::Log::Warning("The finished game " + std::to_string(record_.id) +
                                   " has a log this build cannot read; nothing to watch");
        }
    } else {
        platform::Log::Warning("No finished game was chosen to watch");
    }
    // Always a store of its own, even with nothing to watch: the game screen that comes up must
    // not take up or keep the player's game.
    playerStore_ = world().SwapPrefs(ReplayStore(world().prefs(), moves_));
    world().random().Seed(record_.seed);
}

void ReplayWatcher::Start() {
    gm_ = world().FindObjectOfType<GameManager>();
    touch_ = world().FindObjectOfType<EventScript>();
    SetText(speedText, "1x");
}

bool ReplayWatcher::GameWaits() const {
    const GameManager* gm = gm_.get();
    return gm && !gm->gameOver && !gm->pauseEnabled && gm->State() == GameManager::INTERACTING &&
           gm->balls.currentShapeBalls.has_value();
}

void ReplayWatcher::Update() {
    GameManager* gm = gm_.get();
    if (!gm || gm->gameOver) {
        return;
    }
    // The replay pauses for nothing: a trip to the background leaves the game paused behind the
    // banner, where the player could not resume it.
    if (gm->pauseEnabled) {
        gm->Clicked(ButtonConfig::PAUSE);
    }
    world().time().timeScale = static_cast<float>(speed_);
    if (diverged_ || next_ >= moves_.size()) {
        return;
    }
    waited_ += speed_;
    const Move& move = moves_[next_];
    // A finger held on the screen holds the shape, as in play: the move waits for it to lift.
    if (waited_ < move.frames || !GameWaits() || world().events().pointerPressed()) {
        return;
    }
    if (!Apply(move)) {
        diverged_ = true;
        platform::Log::Warning("The replay of game " + std::to_string(record_.id) +
                               " stops at move " + std::to_string(next_ + 1) +
                               ": this build cannot make it as it was made");
        return;
    }
    ++next_;
    waited_ = 0;
}

bool ReplayWatcher::Apply(const Move& move) {
    GameManager& gm = *gm_;
    switch (move.kind) {
        case Move::Kind::Drop:
            return Drop(move.value);
        case Move::Kind::ResetBar:
            gm.Clicked(ButtonConfig::SET_BAR_TO_ZERO);
            return true;
        case Move::Kind::BlackBalls:
            gm.Clicked(ButtonConfig::EXPLODE_BLACK_BALLS);
            return true;
        case Move::Kind::MostColour:
            gm.Clicked(ButtonConfig::DESTROY_MOST_COLOR_BALLS);
            return true;
        case Move::Kind::TwoRows:
            gm.Clicked(ButtonConfig::EXPLODE_ROWS);
            return true;
        case Move::Kind::Kept:
            // The game that was kept came back as it was left; watched, it simply plays on.
            return true;
    }
    return false;
}

bool ReplayWatcher::Drop(int column) {
    EventScript* touch = touch_.get();
    GameManager& gm = *gm_;
    if (!touch || column < 0 || column >= Config::NUMBER_OF_COLUMNS) {
        return false;
    }
    // The keys move the shape a column at a time; a shape at the board's edge stays there.
    for (int step = 0; step < Config::NUMBER_OF_COLUMNS; ++step) {
        const BallScript* first = gm.balls.currentShapeBalls->front().get();
        if (!first) {
            return false;
        }
        const int at = static_cast<int>(
            std::lround((first->object().localPosition.x - Config::GRID_STARTING_X_COORDINATE) /
                        Config::GRID_SIZE));
        if (at == column) {
            touch->HandleKey(platform::Key::Space);
            // Released: the shape is gone from its place above the board.
            return gm.State() != GameManager::INTERACTING;
        }
        touch->HandleKey(at < column ? platform::Key::Right : platform::Key::Left);
    }
    return false;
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
    world().LoadScreen("Records");
}

}  // namespace manager
