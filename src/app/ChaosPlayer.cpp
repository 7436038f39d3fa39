#include "app/ChaosPlayer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <variant>

#include "app/AppRestart.h"
#include "app/KeyNames.h"
#include "app/QuietLog.h"
#include "conf/PrefKeys.h"
#include "manager/GameManager.h"
#include "platform/Object.h"

namespace app {

using manager::GameManager;
using platform::PointerEvent;
using platform::Vec2;

namespace {

// A game that has not ended this many frames (half an hour of play) after its board was new is
// stuck somewhere.
constexpr long kFramesPerGameLimit = 108000;
// Gold to start a game with: none, just short of a price, a price, plenty.
constexpr int kStartingGold[] = {0, 10, 19, 20, 45, 59, 60, 119, 120, 149, 150, 400, 2000};

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* TypeName(PointerEvent::Type type) {
    switch (type) {
        case PointerEvent::Type::Down:
            return "down";
        case PointerEvent::Type::Move:
            return "move";
        default:
            return "up";
    }
}

std::string PrefLine(const std::string& key, const platform::PreferenceStore::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return "pref-int " + key + " " + std::to_string(*number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return "pref-float " + key + " " + Number(*number);
    }
    return "pref-string " + key + " " + std::get<std::string>(value);
}

}  // namespace

ChaosPlayer::ChaosPlayer(platform::Backend& backend, std::uint32_t seed, bool check)
    // The moves have a stream of their own: the game's numbers restart with every game.
    : backend_(backend), seed_(seed), check_(check), random_(seed ^ 0x9e3779b9u) {}

void ChaosPlayer::Line(const std::string& line) {
    if (pendingFrames_ > 0) {
        script_.push_back("frames " + std::to_string(pendingFrames_));
        pendingFrames_ = 0;
    }
    if (!line.empty()) {
        script_.push_back(line);
    }
}

bool ChaosPlayer::Step() {
    backend_.Step();
    ++frames_;
    ++gameFrames_;
    if (check_ && failure_.empty()) {
        failure_ = checker_.Check(backend_.world());
    }
    return failure_.empty();
}

void ChaosPlayer::Frames(int count) {
    for (int i = 0; i < count && failure_.empty(); ++i) {
        Step();
        ++pendingFrames_;
    }
}

void ChaosPlayer::LiftSecondFinger() {
    if (secondFingerDown_ && Pick(4) == 0) {
        Pointer(PointerEvent::Type::Up, {AnyX(), AnyY()}, 1);
    }
}

void ChaosPlayer::Pointer(PointerEvent::Type type, Vec2 at, int finger) {
    if (finger == 1) {
        secondFingerDown_ = type == PointerEvent::Type::Down ||
                            (secondFingerDown_ && type == PointerEvent::Type::Move);
    }
    Line(std::string("pointer ") + TypeName(type) + " " + Number(at.x) + " " + Number(at.y) +
         (finger ? " " + std::to_string(finger) : ""));
    backend_.world().events().Queue({type, finger, at});
    Step();
}

void ChaosPlayer::Tap(Vec2 at) {
    Pointer(PointerEvent::Type::Down, at);
    Pointer(PointerEvent::Type::Up, at);
}

void ChaosPlayer::Drag(float y, bool release) {
    float x = AnyX();
    Pointer(PointerEvent::Type::Down, {x, y});
    const int moves = 1 + Pick(12);
    const float width = static_cast<float>(backend_.world().device().ScreenWidth());
    for (int i = 0; i < moves && failure_.empty(); ++i) {
        // Steps of up to a quarter of the screen, now and then a leap.
        x += Pick(8) == 0 ? AnyX() - x : static_cast<float>(Pick(181) - 90) * width / 720;
        Pointer(PointerEvent::Type::Move, {x, y});
        if (Pick(3) == 0) {
            Frames(Pick(4));
        }
    }
    if (release) {
        Pointer(PointerEvent::Type::Up, {x, y});
    }
}

void ChaosPlayer::PressKey(int index) {
    const auto& [name, key] = kKeyNames[index];
    Line(std::string("key ") + name);
    backend_.world().PressKey(key);
    Step();
}

void ChaosPlayer::PauseApplication() {
    platform::World& world = backend_.world();
    Line("app-pause");
    world.PauseApplication(true);
    Frames(Pick(3) * Pick(20));
    // Now and then the system ends the app in the background, and the player starts it again.
    if (Pick(3) == 0) {
        Line("app-restart");
        RestartApplication(world);
        return;
    }
    Line("app-resume");
    world.PauseApplication(false);
}

void ChaosPlayer::Click(const platform::Object* object) {
    if (object) {
        Tap(backend_.world().CanvasToScreen(object->WorldPosition()));
    }
}

float ChaosPlayer::AnyX() {
    const int width = backend_.world().device().ScreenWidth();
    // Now and then beyond the screen's edges, as a finger that slides off it.
    return static_cast<float>(Pick(10) == 0 ? Pick(width + 200) - 100 : Pick(width));
}

float ChaosPlayer::AnyY() {
    return static_cast<float>(Pick(backend_.world().device().ScreenHeight()));
}

Vec2 ChaosPlayer::PanelCentre() {
    platform::World& world = backend_.world();
    const platform::Object* panel = world.FindWithTag("Panel");
    return panel ? world.CanvasToScreen(panel->WorldPosition()) : Vec2{AnyX(), AnyY()};
}

void ChaosPlayer::HomeAndBack(GameManager& gm) {
    const platform::Ref<GameManager> game = &gm;  // none once its screen has gone
    if (!gm.pauseEnabled) {
        Click(&gm.pauseButton->object());
    }
    if (Pick(4) == 0) {
        Frames(Pick(10));
    }
    // The menu is open now, unless the game ended meanwhile; then home is the summary's.
    if (game && failure_.empty()) {
        Click(gm.isGoldGiven ? &gm.homeButtonGameOver->object() : &gm.homeButton->object());
    }
}

void ChaosPlayer::Act(GameManager& gm) {
    const platform::Ref<GameManager> game = &gm;  // none once its screen has gone
    const Vec2 panel = PanelCentre();
    // The pause menu covers the board, and its home and restart buttons lie under the taps
    // meant for the shape: a player closes it soon.
    if (gm.pauseEnabled && Pick(3) == 0) {
        if (Pick(2)) {
            Click(&gm.continueButton->object());
        } else {
            PressKey(KeyIndex("p"));
        }
        return;
    }
    const int move = Pick(100);
    if (move < 18) {
        Frames(1 + Pick(3));
    } else if (move < 26) {
        Frames(4 + Pick(40));
    } else if (move < 30) {
        // Wait for balls in the air or an explosion, then act in the middle of it.
        const game::TurnState wanted = Pick(2) ? GameManager::MOVING : GameManager::EXPLODING;
        for (int i = 0; i < 120 && failure_.empty() && gm.State() != wanted; ++i) {
            Frames(1);
            if (!game) {
                return;
            }
        }
        Frames(Pick(6));
    } else if (move < 44) {
        Tap(Pick(3) ? panel : Vec2{AnyX(), panel.y});
    } else if (move < 58) {
        Drag(Pick(4) ? panel.y : AnyY(), true);
    } else if (move < 61) {
        Drag(Pick(4) ? panel.y : AnyY(), false);
    } else if (move < 67) {
        const PointerEvent::Type types[] = {PointerEvent::Type::Down, PointerEvent::Type::Move,
                                            PointerEvent::Type::Up};
        // Now and then a second finger.
        Pointer(types[Pick(3)], {AnyX(), Pick(2) ? panel.y : AnyY()}, Pick(4) == 0 ? 1 : 0);
    } else if (move < 76) {
        PressKey(Pick(static_cast<int>(kKeyNames.size())));
    } else if (move < 80) {
        const Vec2 at = Pick(2) ? panel : Vec2{AnyX(), AnyY()};
        Tap(at);
        Tap(at);
    } else if (move < 84) {
        Click(&(gm.pauseEnabled && Pick(2) ? gm.continueButton : gm.pauseButton)->object());
    } else if (move < 91) {
        const platform::Ref<platform::Button>* powerUps[] = {
            &gm.resetBar, &gm.deleteBlackBalls, &gm.deleteMostColoredBalls, &gm.deleteTwoRows};
        Click(&(*powerUps[Pick(4)])->object());
    } else if (move < 95) {
        // Any button of the screen, shown or not, as a finger lands where it was.
        // Not the pause menu's restart, which ends the game in progress: a rare move below.
        const platform::Ref<platform::Button>* buttons[] = {
            &gm.pauseButton,    &gm.homeButton, &gm.musicButton,        &gm.soundButton,
            &gm.continueButton, &gm.resetBar,   &gm.homeButtonGameOver, &gm.restartButtonGameOver};
        Click(&(*buttons[Pick(8)])->object());
    } else if (move < 97) {
        HomeAndBack(gm);
    } else if (move < 99) {
        PauseApplication();
    } else if (Pick(20) == 0) {
        if (!gm.pauseEnabled) {
            Click(&gm.pauseButton->object());
        }
        if (game) {
            Click(&gm.restartButton->object());
        }
    }
}

void ChaosPlayer::ActOffGame() {
    platform::World& world = backend_.world();
    const int move = Pick(10);
    if (world.screenName() == "Dashboard" && move < 7) {
        Click(world.FindByName("play"));
    } else if (move < 8) {
        PressKey(KeyIndex(Pick(2) ? "escape" : "back"));
    } else if (move < 9) {
        Tap({AnyX(), AnyY()});
    } else {
        Frames(1 + Pick(30));
    }
}

void ChaosPlayer::StartGame(int game) {
    platform::World& world = backend_.world();
    script_.clear();
    pendingFrames_ = 0;
    secondFingerDown_ = false;
    gameFrames_ = 0;
    // What the store holds now is where the replay starts.
    for (const auto& [key, value] : world.prefs().values()) {
        script_.push_back(PrefLine(key, value));
    }
    if (Pick(2) == 0) {
        const int gold = kStartingGold[Pick(static_cast<int>(std::size(kStartingGold)))];
        // A kept game goes on with the purse it was left with, as a player's would: its log
        // starts from that gold. Only a new game starts with another.
        if (world.prefs().GetInt(conf::PrefKeys::TO_HOME, 0) != 1) {
            world.prefs().SetInt(conf::PrefKeys::GOLD, gold);
            Line("pref-int Gold " + std::to_string(gold));
        }
    }
    const std::uint32_t gameSeed = seed_ * 2654435761u + static_cast<std::uint32_t>(game);
    world.random().Seed(gameSeed);
    Line("seed " + std::to_string(gameSeed));
    checker_.Forget();
    Line("load Game");
    world.LoadScreen("Game");
    Step();
}

std::string ChaosPlayer::WriteReplay(int game, std::ostream& err) const {
    const std::string path =
        "chaos-seed" + std::to_string(seed_) + "-game" + std::to_string(game) + ".script";
    std::ofstream file(path);
    file << "# Chaos player, seed " << seed_ << ", game " << game << ": " << failure_ << "\n"
         << "#! --check\n"
         << "#? exit == 0\n";
    for (const std::string& line : script_) {
        file << line << "\n";
    }
    if (pendingFrames_ > 0) {
        file << "frames " << pendingFrames_ << "\n";
    }
    file << "dump\n";
    if (!file) {
        err << "chaos: could not write the replay " << path << "\n";
    }
    return path;
}

int ChaosPlayer::Run(int games, std::ostream& out, std::ostream& err) {
    QuietLog quiet(err);
    platform::World& world = backend_.world();
    const auto started = std::chrono::steady_clock::now();
    long moves = 0;
    for (int game = 1; game <= games; ++game) {
        StartGame(game);
        int afterSummary = -1;             // moves left once the summary shows
        platform::Ref<GameManager> board;  // the game screen last seen
        long boardStart = 0;               // the frame its new board began
        while (failure_.empty() && afterSummary != 0) {
            if (gameFrames_ - boardStart > kFramesPerGameLimit) {
                failure_ = "the game did not end within " + std::to_string(kFramesPerGameLimit) +
                           " frames";
                break;
            }
            ++moves;
            LiftSecondFinger();
            GameManager* gm = world.FindObjectOfType<GameManager>();
            if (!gm) {
                ActOffGame();
                continue;
            }
            // A restart begins the count again; a game taken up again from home goes on.
            if (board.get() != gm) {
                board = gm;
                bool empty = true;
                for (const auto& row : gm->gridArea) {
                    for (const manager::GridBox& cell : row) {
                        empty = empty && !cell.isFull;
                    }
                }
                boardStart = empty ? gameFrames_ : boardStart;
            }
            if (gm->isGoldGiven && afterSummary < 0) {
                afterSummary = Pick(5);
                if (afterSummary == 0) {
                    break;
                }
            }
            Act(*gm);
            if (afterSummary > 0) {
                --afterSummary;
            }
        }
        if (!failure_.empty()) {
            const std::string replay = WriteReplay(game, err);
            err << "chaos: frame " << world.frameCount() << ", seed " << seed_ << ", game " << game
                << " (frame " << gameFrames_ << " of its replay): " << failure_ << "\n"
                << "chaos: replay it with: fourfall --headless --check --script " << replay << "\n";
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char line[256];
    std::snprintf(line, sizeof line,
                  "chaos: games %d, moves %ld, frames %ld, seed %u, wall %.2f s, %.0f frames per "
                  "second%s",
                  games, moves, frames_, seed_, seconds, seconds > 0 ? frames_ / seconds : 0.0,
                  check_ ? ", every frame checked" : "");
    out << line << "\n";
    return 0;
}

}  // namespace app
