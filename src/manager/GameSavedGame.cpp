// The game in progress, kept in the preference store while the player is on the home screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <variant>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/Colour.h"
#include "game/Matching.h"
#include "game/Scoring.h"
#include "game/ShapeKind.h"
#include "game/TurnState.h"
#include "manager/BallScript.h"
#include "manager/BarManager.h"
#include "manager/GameManager.h"
#include "manager/ShapeLayout.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;
using conf::PrefKeys;

namespace {

// The cells of `board` balls once they have fallen, listed from the bottom row up: in each
// column the balls keep their order and stand on the bottom row or on one another.
void Settle(std::vector<std::pair<const BallScript*, std::pair<int, int>>>& board) {
    std::stable_sort(board.begin(), board.end(),
                     [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    game::Board cells;
    for (const auto& [ball, cell] : board) {
        if (game::Board::Inside(cell.first, cell.second)) {
            cells.Put({cell.first, cell.second},
                      game::ColourOf(ball->color).value_or(game::Colour::Black));
        }
    }
    for (const game::Fall& fall : game::ApplyGravity(cells)) {
        for (auto& [ball, cell] : board) {
            if (cell == std::pair(fall.from.row, fall.from.column)) {
                cell = {fall.to.row, fall.to.column};
                break;
            }
        }
    }
}

}  // namespace

void GameManager::WriteRecord(platform::PreferenceStore& prefs, const game::StoredValues& entries) {
    for (const auto& entry : entries) {
        const std::string& key = entry.first;
        std::visit(
            [&prefs, &key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    prefs.SetInt(key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    prefs.SetFloat(key, v);
                } else {
                    prefs.SetString(key, v);
                }
            },
            entry.second);
    }
}

void GameManager::SaveGame() {
    platform::PreferenceStore& prefs = Prefs();
    // A game left in the middle of a turn is written as the board that the turn settles into:
    // the balls of a scored explosion gone (or scored now, when their explosion is about to
    // start), falling balls in their cells, and the rest fallen into the gaps. The restore then
    // runs the turn's matching, so that a group counts once and none is left standing.
    const bool midTurn = game::IsMidTurn(state);
    int savedScore = score;
    int savedBar = barCount;
    std::set<const BallScript*> exploded;
    if (state == EXPLODING && ballsToExplode) {
        for (const auto& ball : *ballsToExplode) {
            exploded.insert(ball.get());
        }
        if (!animationPlaying) {
            const int n = static_cast<int>(ballsToExplode->size());
            savedBar = game::BarAfterExplosion(barCount, comboMultiplier, n).bar;
            savedScore += game::ExplosionPoints(comboMultiplier, n);
        }
    }
    std::set<const BallScript*> shapeBalls;
    if (balls.currentShapeBalls) {
        for (const auto& ball : *balls.currentShapeBalls) {
            shapeBalls.insert(ball.get());
        }
    }
    std::vector<std::pair<const BallScript*, std::pair<int, int>>> records;
    for (const auto& entry : balls.arr) {
        const BallScript* ball = entry.get();
        if (ball && !exploded.count(ball)) {
            records.push_back({ball, {ball->gridX, ball->gridY}});
        }
    }
    if (midTurn) {
        auto board = std::stable_partition(records.begin(), records.end(), [&](const auto& r) {
            return shapeBalls.count(r.first) > 0;
        });
        std::vector<std::pair<const BallScript*, std::pair<int, int>>> settled(board,
                                                                               records.end());
        Settle(settled);
        records.erase(board, records.end());
        records.insert(records.end(), settled.begin(), settled.end());
    }
    game::SavedGame record;
    record.forbidden = ShapePlaceForbidden(balls);
    record.score = savedScore;
    record.state = midTurn ? TRAVERSING : state;
    record.bar = savedBar;
    for (const auto& [ball, cell] : records) {
        record.balls.push_back(
            {{cell.first, cell.second}, ball->color, ball->flag, shapeBalls.count(ball) > 0});
    }
    // Restored in the middle of a turn, the game has not taken its shape from the store yet:
    // the record's shape stays as it is.
    if (!keptShapeWaits_) {
        record.shape = game::SavedShape{balls.shape, {}};
        if (balls.currentShapeBalls) {
            for (const auto& entry : *balls.currentShapeBalls) {
                if (const BallScript* ball = entry.get()) {
                    const platform::Vec3& p = ball->object().localPosition;
                    record.shape->balls.push_back({p.x, p.y, ball->color});
                }
            }
        }
    }
    WriteRecord(prefs, game::EntriesOf(record));
    recorder.Keep(prefs);
}

void GameManager::LoadGame() {
    const game::ReadGame record = game::ReadSavedGame(Prefs().values(), CurrentBoard());
    if (record.forbidden) {
        for (const auto& lane : laneIndicators) {
            ImageOf(*lane)->color = ForbiddenTint();
        }
    }
    score = record.score;
    barCount = record.bar;
    if (barParent) {
        barParent->object().localScale.x =
            barCount < 0 ? 0.0f : static_cast<float>(barCount) / Config::BAR_TOTAL_SIZE;
    }
    for (const std::string& warning : record.warnings) {
        platform::Log::Warning(warning);
    }
    for (const game::SavedBall& saved : record.balls) {
        GridBox& cell = gridArea[saved.cell.row][saved.cell.column];
        BallScript& ball = *LoadBall(cell.gridPosition, saved.color).GetComponent<BallScript>();
        ball.gridX = saved.cell.row;
        ball.gridY = saved.cell.column;
        ball.color = saved.color;
        cell.BallAtGrid = &ball;
        cell.isFull = true;
        ball.flag = saved.flag;
        gridBalls.emplace_back(&ball);
    }
    balls.arr = Snapshot();
    State(record.state);
}

BallArrays GameManager::LoadCurrentShape(BallArrays result) {
    bool damaged = false;
    const std::optional<game::SavedShape> shape = game::ReadSavedShape(Prefs().values(), damaged);
    if (damaged) {
        platform::Log::Warning(
            "Saved game: the waiting shape's record is damaged; a new "
            "shape is made instead");
    }
    if (shape) {
        std::vector<platform::Ref<BallScript>> shapeBalls;
        for (const game::SavedShapeBall& saved : shape->balls) {
            BallScript* ball =
                LoadCurrentBall({saved.x, saved.y}, saved.color).GetComponent<BallScript>();
            ball->color = saved.color;
            shapeBalls.emplace_back(ball);
        }
        // Only the lanes that the kind uses, each over the ball it follows.
        const ShapeLayout& layout = LayoutOf(shape->kind);
        platform::Object& first = *laneIndicators[0];
        first.localPosition.x = shape->balls[layout.firstLane].x;
        ImageOf(first)->enabled = true;
        platform::Object& second = *laneIndicators[1];
        ImageOf(second)->enabled = layout.usesSecondLane();
        if (layout.usesSecondLane()) {
            second.localPosition.x = shape->balls[layout.secondLane].x;
        }
        result.currentShapeBalls = std::move(shapeBalls);
        result.shape = shape->kind;
    }
    result.arr = Snapshot();
    return result;
}

platform::Object& GameManager::LoadBall(platform::Vec2 ballVector, int color) {
    return MakeBall(ballVector, color);
}

platform::Object& GameManager::LoadCurrentBall(platform::Vec2 ballVector, int color) {
    return MakeBall(ballVector, color);
}

void GameManager::DiscardSavedGame() {
    platform::PreferenceStore& prefs = Prefs();
    const int shapeBalls =
        balls.currentShapeBalls ? static_cast<int>(balls.currentShapeBalls->size()) : 0;
    for (const std::string& key :
         game::DiscardedKeys(static_cast<int>(balls.arr.size()), shapeBalls)) {
        prefs.DeleteKey(key);
    }
    GameRecorder::Forget(prefs);
    prefs.SetInt(PrefKeys::TO_HOME, 0);
}

}  // namespace manager
