// The game in progress, kept in the preference store while the player is on the home screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <variant>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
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

constexpr int kBlack = 5;
// Every cell of the board and a whole shape above it.
constexpr int kMaxBallRecords = Config::NUMBER_OF_ROWS * Config::NUMBER_OF_COLUMNS + 3;

std::string BallKey(int i, const char* suffix) {
    return PrefKeys::BALL_PREFIX + std::to_string(i) + suffix;
}

std::string ShapeKey(int i, const char* suffix) {
    return PrefKeys::SHAPE_BALL_PREFIX + std::to_string(i) + suffix;
}

// A stored number: absent reads as `absent`; a value of another type reads as nothing, so that a
// hand-edited record is caught instead of taken as zero.
template <class T>
std::optional<T> Stored(const platform::PreferenceStore& prefs, const std::string& key,
                        std::optional<T> absent) {
    auto found = prefs.values().find(key);
    if (found == prefs.values().end()) {
        return absent;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

// A number that every record of its kind holds: absent, it makes the record damaged.
template <class T>
std::optional<T> Required(const platform::PreferenceStore& prefs, const std::string& key) {
    return Stored<T>(prefs, key, std::nullopt);
}

// Whether the state code names a step in the middle of a turn, with balls exploding or falling.
bool IsMidTurn(int state) {
    return state >= GameManager::TRAVERSING && state <= GameManager::MOVING;
}

// The rows of `board` balls once they have fallen: in each column the balls keep their order
// and stand on the bottom row or on one another.
void Settle(std::vector<std::pair<const BallScript*, std::pair<int, int>>>& board) {
    std::stable_sort(board.begin(), board.end(),
                     [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    std::array<int, Config::NUMBER_OF_COLUMNS> ground;
    ground.fill(Config::NUMBER_OF_ROWS - 1);
    for (auto& [ball, cell] : board) {
        auto& [row, column] = cell;
        if (column >= 0 && column < Config::NUMBER_OF_COLUMNS) {
            row = ground[column]--;
        }
    }
}

bool IsColumnCentre(float x) {
    for (int column = 0; column < Config::NUMBER_OF_COLUMNS; ++column) {
        if (x ==
            static_cast<float>(Config::GRID_SIZE * column + Config::GRID_STARTING_X_COORDINATE)) {
            return true;
        }
    }
    return false;
}

// Whether `kind` names one of the five shapes.
bool IsShapeKind(int kind) {
    return kind >= 0 && kind <= 4;
}

}  // namespace

void GameManager::SaveGame() {
    platform::PreferenceStore& prefs = Prefs();
    // A game left in the middle of a turn is written as the board that the turn settles into:
    // the balls of a scored explosion gone (or scored now, when their explosion is about to
    // start), falling balls in their cells, and the rest fallen into the gaps. The restore then
    // runs the turn's matching, so that a group counts once and none is left standing.
    const bool midTurn = IsMidTurn(state);
    int savedScore = score;
    int savedBar = barCount;
    std::set<const BallScript*> exploded;
    if (state == EXPLODING && ballsToExplode) {
        for (const auto& ball : *ballsToExplode) {
            exploded.insert(ball.get());
        }
        if (!animationPlaying) {
            const int n = static_cast<int>(ballsToExplode->size());
            bool holdsDisplay = false;
            savedBar = BarAfterExplosion(n, holdsDisplay);
            savedScore += ExplosionPoints(n);
        }
    }
    recorder.Keep(prefs);
    prefs.SetInt(PrefKeys::FORBIDDEN_MOVE, ShapePlaceForbidden(balls) ? 1 : 0);
    prefs.SetInt(PrefKeys::TO_HOME, 1);
    prefs.SetInt(PrefKeys::CURRENT_SCORE, savedScore);
    prefs.SetInt(PrefKeys::STATE, midTurn ? TRAVERSING : state);
    prefs.SetInt(PrefKeys::BAR_COUNT, savedBar);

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
    int written = 0;
    for (const auto& [ball, cell] : records) {
        prefs.SetInt(BallKey(written, PrefKeys::GRID_X), cell.first);
        prefs.SetInt(BallKey(written, PrefKeys::GRID_Y), cell.second);
        prefs.SetInt(BallKey(written, PrefKeys::COLOR), ball->color);
        prefs.SetString(BallKey(written, PrefKeys::FLAG), ball->flag ? "True" : "False");
        prefs.SetInt(BallKey(written, PrefKeys::IS_SHAPE), shapeBalls.count(ball) ? 1 : 0);
        ++written;
    }
    prefs.SetInt(PrefKeys::BALLS_LENGTH, written);

    // Restored in the middle of a turn, the game has not taken its shape from the store yet.
    if (keptShapeWaits_) {
        return;
    }
    int shapeWritten = 0;
    if (balls.currentShapeBalls) {
        for (const auto& entry : *balls.currentShapeBalls) {
            const BallScript* ball = entry.get();
            if (!ball) {
                continue;
            }
            prefs.SetFloat(ShapeKey(shapeWritten, PrefKeys::POS_X), ball->object().localPosition.x);
            prefs.SetFloat(ShapeKey(shapeWritten, PrefKeys::POS_Y), ball->object().localPosition.y);
            prefs.SetInt(ShapeKey(shapeWritten, PrefKeys::COLOR), ball->color);
            prefs.SetInt(PrefKeys::SHAPE, balls.shape);
            ++shapeWritten;
        }
    }
    prefs.SetInt(PrefKeys::SHAPE_BALLS_LENGTH, shapeWritten);
}

void GameManager::LoadGame() {
    const platform::PreferenceStore& prefs = Prefs();
    if (prefs.GetInt(PrefKeys::FORBIDDEN_MOVE, 0) == 1) {
        for (const auto& lane : laneIndicators) {
            ImageOf(*lane)->color = ForbiddenTint();
        }
    }
    score = StoredCount(PrefKeys::CURRENT_SCORE);
    barCount = StoredCount(PrefKeys::BAR_COUNT);
    if (barParent) {
        barParent->object().localScale.x =
            barCount < 0 ? 0.0f : static_cast<float>(barCount) / Config::BAR_TOTAL_SIZE;
    }

    int records = prefs.GetInt(PrefKeys::BALLS_LENGTH, 0);
    if (records < 0 || records > kMaxBallRecords) {
        platform::Log::Warning("Saved game: " + std::to_string(records) +
                               " ball records is more than a board holds; reading at most " +
                               std::to_string(kMaxBallRecords));
        records = std::clamp(records, 0, kMaxBallRecords);
    }
    for (int i = 0; i < records; ++i) {
        const auto row = Required<int>(prefs, BallKey(i, PrefKeys::GRID_X));
        const auto column = Required<int>(prefs, BallKey(i, PrefKeys::GRID_Y));
        const auto color = Required<int>(prefs, BallKey(i, PrefKeys::COLOR));
        const auto isShape = Stored<int>(prefs, BallKey(i, PrefKeys::IS_SHAPE), -1);
        if (!row || !column || !color || !isShape) {
            platform::Log::Warning("Saved game: ball record " + std::to_string(i) +
                                   " lacks its row, column or colour, or holds a value that is "
                                   "not a number; skipped");
            continue;
        }
        // Records written before the shape mark existed tell shape balls by their cell.
        const bool shapeBall = *isShape == -1 ? (*row == 0 && *column == 0) : *isShape == 1;
        if (shapeBall) {
            continue;
        }
        if (*row < 0 || *row >= Config::NUMBER_OF_ROWS || *column < 0 ||
            *column >= Config::NUMBER_OF_COLUMNS || *color < 0 || *color > kBlack) {
            platform::Log::Warning("Saved game: ball record " + std::to_string(i) +
                                   " lies outside the board or has no colour; skipped");
            continue;
        }
        GridBox& cell = gridArea[*row][*column];
        if (cell.isFull) {
            platform::Log::Warning("Saved game: ball record " + std::to_string(i) +
                                   " names a cell that is already taken; skipped");
            continue;
        }
        BallScript& ball = *LoadBall(cell.gridPosition, *color).GetComponent<BallScript>();
        ball.gridX = *row;
        ball.gridY = *column;
        ball.color = *color;
        cell.BallAtGrid = &ball;
        cell.isFull = true;
        ball.flag = prefs.GetString(BallKey(i, PrefKeys::FLAG), "") == "True";
        gridBalls.emplace_back(&ball);
    }
    balls.arr = Snapshot();
    State(prefs.GetInt(PrefKeys::STATE, 0));
}

BallArrays GameManager::LoadCurrentShape(BallArrays result) {
    const platform::PreferenceStore& prefs = Prefs();
    const int count = prefs.GetInt(PrefKeys::SHAPE_BALLS_LENGTH, 0);
    if (count >= 1 && count <= 3) {
        const auto kind = Required<int>(prefs, PrefKeys::SHAPE);
        const ShapeLayout layout = LayoutOf(kind && IsShapeKind(*kind) ? *kind : 0);
        std::vector<std::pair<platform::Vec2, int>> records;
        bool valid = kind && IsShapeKind(*kind) && static_cast<int>(layout.balls.size()) == count;
        for (int i = 0; i < count && valid; ++i) {
            const auto x = Required<float>(prefs, ShapeKey(i, PrefKeys::POS_X));
            const auto y = Required<float>(prefs, ShapeKey(i, PrefKeys::POS_Y));
            const auto color = Required<int>(prefs, ShapeKey(i, PrefKeys::COLOR));
            // Every ball waits above a column, in the kind's layout moved by whole columns:
            // the dragging and the release rely on it, or a ball could leave the board.
            valid = x && y && color && IsColumnCentre(*x) && *y == layout.balls[i].y &&
                    *x - layout.balls[i].x ==
                        (records.empty() ? *x : records.front().first.x) - layout.balls[0].x &&
                    *color >= 0 && *color < Config::NUMBER_OF_COLORS;
            if (valid) {
                records.push_back({{*x, *y}, *color});
            }
        }
        if (!valid) {
            platform::Log::Warning(
                "Saved game: the waiting shape's record is damaged; a new "
                "shape is made instead");
        } else {
            std::vector<platform::Ref<BallScript>> shapeBalls;
            for (const auto& [position, color] : records) {
                BallScript* ball = LoadCurrentBall(position, color).GetComponent<BallScript>();
                ball->color = color;
                shapeBalls.emplace_back(ball);
            }
            // Only the lanes that the kind uses, each over the ball it follows.
            platform::Object& first = *laneIndicators[0];
            first.localPosition.x = records[layout.firstLane].first.x;
            ImageOf(first)->enabled = true;
            platform::Object& second = *laneIndicators[1];
            ImageOf(second)->enabled = layout.usesSecondLane();
            if (layout.usesSecondLane()) {
                second.localPosition.x = records[layout.secondLane].first.x;
            }
            result.currentShapeBalls = std::move(shapeBalls);
            result.shape = *kind;
        }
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
    prefs.DeleteKey(PrefKeys::CURRENT_SCORE);
    prefs.DeleteKey(PrefKeys::BALLS_LENGTH);
    for (int i = 0; i < static_cast<int>(balls.arr.size()); ++i) {
        for (const char* suffix :
             {PrefKeys::GRID_X, PrefKeys::GRID_Y, PrefKeys::COLOR, PrefKeys::IS_SHAPE}) {
            prefs.DeleteKey(BallKey(i, suffix));
        }
    }
    prefs.DeleteKey(PrefKeys::SHAPE_BALLS_LENGTH);
    if (balls.currentShapeBalls) {
        for (int i = 0; i < static_cast<int>(balls.currentShapeBalls->size()); ++i) {
            for (const char* suffix : {PrefKeys::POS_X, PrefKeys::POS_Y, PrefKeys::COLOR}) {
                prefs.DeleteKey(ShapeKey(i, suffix));
            }
        }
    }
    GameRecorder::Forget(prefs);
    prefs.SetInt(PrefKeys::TO_HOME, 0);
}

}  // namespace manager
