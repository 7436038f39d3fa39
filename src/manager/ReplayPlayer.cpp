#include "manager/ReplayPlayer.h"

#include <cmath>

#include "conf/ButtonConfig.h"
#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "manager/BallScript.h"
#include "manager/EventScript.h"
#include "manager/GameManager.h"
#include "manager/GameRecorder.h"
#include "manager/ReplayRequest.h"

namespace manager {

using conf::Config;

namespace {

// A game that comes no nearer to the next move for this long (a minute of frames) does not fit
// its log.
constexpr int kMaxIdleFrames = 60 * 60;

const char* PowerUpAction(Move::Kind kind) {
    switch (kind) {
        case Move::Kind::ResetBar:
            return conf::ButtonConfig::SET_BAR_TO_ZERO;
        case Move::Kind::TwoRows:
            return conf::ButtonConfig::EXPLODE_ROWS;
        case Move::Kind::BlackBalls:
            return conf::ButtonConfig::EXPLODE_BLACK_BALLS;
        case Move::Kind::MostColour:
            return conf::ButtonConfig::DESTROY_MOST_COLOR_BALLS;
        default:
            return nullptr;
    }
}

}  // namespace

ReplayPlayer::ReplayPlayer(platform::World& world, const GameRecord& record)
    : world_(world), store_(std::make_shared<platform::MemoryPreferenceStore>()) {
    std::optional<InputLog> log = InputLog::Decode(record.log);
    if (!log) {
        Fail("its log of moves does not read");
        return;
    }
    log_ = std::move(*log);
    for (const auto& [key, value] : world_.prefs().values()) {
        store_->SetValue(key, value);
    }
    store_->SetInt(conf::PrefKeys::GOLD, log_.startingGold);
    store_->SetInt(conf::PrefKeys::TO_HOME, 0);
    ReplayRequest& handOff = ReplayRequest::Of(world_);
    handOff.replayStore = store_;
    handOff.nextStart = GameRecorder::Start{record.seed, record.daily};
    world_.LoadScreen("Game");
}

ReplayPlayer::~ReplayPlayer() {
    ReplayRequest::Of(world_).replayStore.reset();
}

GameManager* ReplayPlayer::Game() {
    // Found once per game screen: a trip home in the log loads another.
    if (!game_) {
        game_ = world_.FindObjectOfType<GameManager>();
    }
    return game_.get();
}

ReplayPlayer::Status ReplayPlayer::BeforeFrame(bool paced) {
    if (status_ != Status::Playing || world_.loadPending()) {
        return status_;
    }
    GameManager* gm = Game();
    if (!gm) {
        return status_;
    }
    if (next_ == log_.moves.size()) {
        if (gm->gameOver) {
            status_ = Status::Finished;
        } else if ((gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls) ||
                   ++idle_ > kMaxIdleFrames) {
            Fail("the game goes on after its last move");
        }
        return status_;
    }
    const Move& move = log_.moves[next_];
    if (gm->gameOver) {
        Fail("the game ended before its move " + std::to_string(next_ + 1));
        return status_;
    }
    // Only a drop waits for its frames: the other moves come at their step of the turn, which
    // the game may reach in fewer frames than the player's game took (its pauses and trips
    // home do not come again).
    if (paced && move.kind == Move::Kind::Drop && waited_ < move.frames) {
        ++waited_;
        return status_;
    }
    bool made = false;
    if (move.kind == Move::Kind::Drop) {
        // The shape waits for the player: the step of the turn does not matter any more.
        // A finger on the screen holds the shape, as in play: the drop waits for it to lift.
        if (world_.events().pointerPressed()) {
            return status_;
        }
        if (gm->State() == GameManager::INTERACTING && gm->balls.currentShapeBalls &&
            !gm->pauseEnabled) {
            if (!Drop(*gm, move.value)) {
                return status_;
            }
            made = true;
        }
    } else if (gm->recorder.step() > move.value) {
        Fail("the game passed the step of its move " + std::to_string(next_ + 1));
        return status_;
    } else if (move.kind == Move::Kind::Kept && gm->recorder.step() == move.value) {
        // As a trip home and back, or the app closed and started again, keeps it.
        gm->KeepForTrip();
        // The game taken up again needs its draws, not its log so far: this player holds the
        // log, and a log carried whole over every trip would cost the whole of it each time.
        store_->SetString(conf::PrefKeys::GAME_LOG, InputLog{log_.startingGold, {}}.Encode());
        world_.LoadScreen("Game");
        made = true;
    } else if (gm->recorder.step() == move.value && gm->State() == GameManager::INTERACTING &&
               !gm->pauseEnabled) {
        // Between turns a step may pass through making the next shape before the game waits
        // for the player again, who can buy only then.
        const std::size_t before = gm->recorder.log().moves.size();
        gm->Clicked(PowerUpAction(move.kind));
        if (gm->recorder.log().moves.size() == before) {
            Fail("the game did not take its move " + std::to_string(next_ + 1) + " (a power-up)");
            return status_;
        }
        made = true;
    }
    if (made) {
        ++next_;
        waited_ = 0;
        idle_ = 0;
        // A trip in the very frame of a move (the app sent away before the next frame) comes
        // at once, at the step the move left the turn at.
        if (next_ < log_.moves.size() && log_.moves[next_].kind == Move::Kind::Kept &&
            log_.moves[next_].value == gm->recorder.step() && !world_.loadPending()) {
            return BeforeFrame(paced);
        }
    } else if (++idle_ > kMaxIdleFrames) {
        Fail("the game never came to its move " + std::to_string(next_ + 1));
    }
    return status_;
}

bool ReplayPlayer::Drop(GameManager& gm, int column) {
    if (!touch_) {
        touch_ = world_.FindObjectOfType<EventScript>();
    }
    EventScript* touch = touch_.get();
    const auto& shape = gm.Model().shape();
    if (!touch || !shape) {
        return Fail("the game screen has no shape to drop");
    }
    // The keys move the shape a column a press, as far as the board lets it.
    for (int presses = 0; presses < Config::NUMBER_OF_COLUMNS; ++presses) {
        // The game's shape follows the keys: its first ball's column.
        const int at = gm.Model().shape()->ColumnOf(0);
        if (at == column) {
            break;
        }
        touch->HandleKey(at > column ? platform::Key::Left : platform::Key::Right);
    }
    const std::size_t before = gm.recorder.log().moves.size();
    touch->HandleKey(platform::Key::Space);
    if (gm.recorder.log().moves.size() == before) {
        return Fail("the shape of move " + std::to_string(next_ + 1) + " does not drop at column " +
                    std::to_string(column));
    }
    return true;
}

bool ReplayPlayer::Fail(const std::string& why) {
    status_ = Status::Failed;
    failure_ = why;
    return false;
}

}  // namespace manager
