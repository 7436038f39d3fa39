#include "manager/GameManager.h"

#include <algorithm>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/Placement.h"
#include "manager/BallScript.h"
#include "manager/BarManager.h"
#include "manager/StoredLanguage.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;
using conf::PrefKeys;

platform::Image* ImageOf(const platform::Object& object) {
    return object.GetComponent<platform::Image>();
}

platform::Image* ImageOf(const platform::Component& widget) {
    return ImageOf(widget.object());
}

GameManager::GameManager() {
    InitializeGameBoard();
}

void GameManager::State(game::TurnState value) {
    if (!panel_) {
        panel_ = world().FindWithTag("Panel");
    }
    platform::Image* panelImage = panel_ ? ImageOf(*panel_) : nullptr;
    if (value == INTERACTING) {
        // The last of them, the bar reset, drawn on top.
        for (auto* button :
             {&deleteBlackBalls, &deleteTwoRows, &deleteMostColoredBalls, &resetBar}) {
            if (*button) {
                (*button)->object().SetAsLastSibling();
            }
        }
        if (panelImage) {
            panelImage->enabled = true;
        }
        state = value;
        ShowAffordablePowerUps();
    } else {
        if (panelImage) {
            panelImage->enabled = false;
        }
        state = value;
        SetPowerUpsClickable(false);
    }
}

void GameManager::AwakeProcess() {
    world().time().targetFrameRate = 60;
    world().device().SetNeverSleep(true);
    laneIndicators.clear();
    for (platform::Object* lane : world().FindObjectsWithTag("Lane")) {
        laneIndicators.emplace_back(lane);
    }
    InitializeGameBoard();
    if (Prefs().GetInt(PrefKeys::TO_HOME, 0) == 1) {
        LoadGame();
    } else {
        recorder.Begin(world().random(), StartingGold(), world().device().UtcSeconds());
        // A new game's purse is whole: what an earlier daily game left of its own is no more.
        Prefs().DeleteKey(PrefKeys::DAILY_PURSE);
        Show(game::Game::New(recorder.seed(), Purse()));
    }
    world().time().timeScale = 1;
    for (auto* button : {&homeButton, &restartButton, &musicButton, &soundButton, &continueButton,
                         &homeButtonGameOver, &restartButtonGameOver}) {
        if (*button) {
            ImageOf(**button)->enabled = false;
            (*button)->clickable = false;
        }
    }
}

void GameManager::StartProcess() {
    // The player's own choice, also while a stored game is watched again.
    SelectChosenLanguage(world().prefs(), world().device());
    gamesPlayed = StoredCount(PrefKeys::GAMES_PLAYED);
    totalScore = Prefs().GetFloat(PrefKeys::TOTAL_SCORE, 0);
    highScore = Prefs().GetInt(highScoreKey, 0);
    scoreText->SetText(std::to_string(score));
    goldText->SetText(std::to_string(gold));
    if (Prefs().GetInt(PrefKeys::BACKGROUND_MUSIC_MUTE, 0) == 0) {
        backgroundMusic->Play();
    }
    ShowPowerUpLook();
    if (dailyBadge) {
        // A game watched again has its banner there instead.
        dailyBadge->enabled = recorder.daily() && !store_;
    }
}

// A stored -30 starts the log with 0, where StoredCount would give -30.
int GameManager::StartingGold() const {
    // As StoredCount reads it, without a second warning; a purse in debt buys nothing either.
    return std::clamp(Prefs().GetInt(goldKey, 0), 0, Config::MAX_STORED_COUNT);
}

bool GameManager::OwnPurse() const {
    return recorder.daily() && !store_;
}

int GameManager::Purse() const {
    // The player's gold as stored: one in debt buys nothing, as the log's empty purse buys
    // nothing.
    return OwnPurse() ? DailyPurse() : StoredCount(goldKey);
}

int GameManager::DailyPurse() const {
    // What a kept daily game has left; never more than the game started with, whatever the store
    // holds.
    const int whole = recorder.log().startingGold;
    return std::clamp(Prefs().GetInt(PrefKeys::DAILY_PURSE, whole), 0, whole);
}

int GameManager::StoredCount(const std::string& key) const {
    std::string warning;
    const int count = game::StoredCount(Prefs().values(), key, warning);
    if (!warning.empty()) {
        platform::Log::Warning(warning);
    }
    return count;
}

void GameManager::OnApplicationPause(bool paused) {
    Prefs().SetInt(PrefKeys::SPLASH_PLAYED, 0);
    // The system may end the app in the background before the summary's frame comes.
    if (paused && state == GAMEOVERING) {
        CountFinishedGame();
    }
    if (gameOver || leavingScreen_) {
        return;
    }
    // The system may end an app in the background without a word: the game is kept as "home"
    // keeps it. Back in front, the game plays on from memory, not from the record.
    if (paused) {
        SaveGame();
        keptForBackground_ = true;
    } else if (keptForBackground_) {
        keptForBackground_ = false;
        if (!game_.shapeInStore()) {
            Prefs().SetInt(PrefKeys::TO_HOME, 0);
        }
    }
    // A player coming back to a game expects to find it paused.
    if (paused && !pauseEnabled) {
        TogglePause();
    }
}

void GameManager::OnApplicationQuit() {
    if (state == GAMEOVERING) {
        CountFinishedGame();
    } else if (!gameOver && !leavingScreen_) {
        SaveGame();
    }
}

void GameManager::OnDestroy() {
    world().device().SetNeverSleep(false);
}

void GameManager::InitializeGameBoard() {
    for (int i = 0; i < Config::NUMBER_OF_ROWS; ++i) {
        for (int j = 0; j < Config::NUMBER_OF_COLUMNS; ++j) {
            gridArea[i][j] = IndexToGridPos(i, j);
        }
    }
}

GridBox GameManager::IndexToGridPos(int i, int j) const {
    GridBox cell;
    cell.gridPosition = {game::ColumnX(j), game::RowY(i)};
    return cell;
}

// A ball fills a cell only when it sits within 0.00001 of the cell's position, as the squared
// distance is compared with 1e-10; one 0.001 away gives 1e-6 and fills nothing. Cells are only
// marked full here, so earlier marks stay.
void GameManager::SetGridState(const BallList& arr) {
    for (const auto& ball : arr) {
        if (!ball) {
            continue;
        }
        const platform::Vec3 p = ball->object().localPosition;
        for (auto& row : gridArea) {
            for (GridBox& cell : row) {
                const float dx = p.x - cell.gridPosition.x;
                const float dy = p.y - cell.gridPosition.y;
                const float dz = p.z;
                if (dx * dx + dy * dy + dz * dz < 1e-10f) {
                    cell.isFull = true;
                }
            }
        }
    }
}

int GameManager::FindGround(const BallScript& checker) const {
    return game::LowestFree(CurrentBoard(), checker.gridY);
}

BallList GameManager::BallsAt(const std::vector<game::Cell>& cells) const {
    BallList found;
    for (game::Cell cell : cells) {
        if (BallScript* ball = GetBall(cell.row, cell.column)) {
            found.emplace_back(ball);
        }
    }
    return found;
}

BallScript* GameManager::GetBall(int gridx, int gridy) const {
    if (gridx < 0 || gridx >= Config::NUMBER_OF_ROWS || gridy < 0 ||
        gridy >= Config::NUMBER_OF_COLUMNS) {
        return nullptr;
    }
    const GridBox& cell = gridArea[gridx][gridy];
    // An emptied cell may still hold its old reference, because EmptyCell and MoveBallsDown clear
    // only isFull, so the reference counts only while the flag is set.
    return cell.isFull ? cell.BallAtGrid.get() : nullptr;
}

BarManager* GameManager::Gauge() {
    // Found once: the frame's bar display asks for it every frame.
    if (!gauge_ && barParent) {
        gauge_ = barParent->object().GetComponent<BarManager>();
    }
    return gauge_.get();
}

BallList GameManager::Snapshot() const {
    // Every ball is made here, in the order the screen's query for balls would list them.
    BallList snapshot;
    for (const auto& ball : madeBalls_) {
        if (ball && ball->object().activeInHierarchy() && !ball->object().destroyed()) {
            snapshot.push_back(ball);
        }
    }
    return snapshot;
}

}  // namespace manager
