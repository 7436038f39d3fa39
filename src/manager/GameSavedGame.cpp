// The game in progress, kept in the preference store while the player is on the home screen.
#include <variant>

#include "conf/Config.h"
#include "conf/PrefKeys.h"
#include "game/Colour.h"
#include "game/ShapeKind.h"
#include "game/TurnState.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/ShapeLayout.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace manager {

using conf::Config;
using conf::PrefKeys;

// Picks the store's setter by the type each entry holds. The choice is made at compile time, since
// the setter for one type need not accept the others.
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
    // The game as a trip keeps it: a turn under way is written as the board it settles into,
    // which the restore then matches, so that a group counts once and none is left standing.
    const game::Game::Record kept = game_.Kept();
    game::SavedGame record;
    record.forbidden = ShapePlaceForbidden(balls);
    record.score = kept.score;
    // The state written is the screen's own, which can be PAUSED where the game has no pause of
    // its own under way; only a turn that settles into TRAVERSING takes the kept game's state
    // instead.
    record.state = game::CodeOf(kept.state == TRAVERSING ? TRAVERSING : state);
    record.bar = kept.bar;
    // The waiting shape's balls among the board's, where they were made, marked as the shape's.
    const std::size_t shapeBalls =
        balls.currentShapeBalls ? balls.currentShapeBalls->size() : std::size_t{0};
    // Runs one past the last board ball so that a shape standing after all of them is reached:
    // with 3 balls and shapeAfter 3, the pass for i = 3 writes the shape's balls and no board
    // ball.
    for (std::size_t i = 0; i <= kept.balls.size(); ++i) {
        if (i == kept.shapeAfter) {
            for (std::size_t k = 0; k < shapeBalls; ++k) {
                const BallScript* ball = (*balls.currentShapeBalls)[k].get();
                // The cell is a filler, as the shape's balls are not on the grid yet; their places
                // go into record.shape below. A ball that is gone still gets an entry, so the
                // number of entries holds.
                record.balls.push_back({{0, 0}, ball ? ball->color : 0, false, true});
            }
        }
        if (i < kept.balls.size()) {
            const auto& [cell, colour] = kept.balls[i];
            record.balls.push_back({cell, game::CodeOf(colour), false, false});
        }
    }
    // Taken up again, the game has not taken its shape from the store yet: the record's shape
    // stays as it is.
    if (!game_.shapeInStore()) {
        record.shape = game::SavedShape{balls.shape, {}};
        if (balls.currentShapeBalls) {
            for (const auto& entry : *balls.currentShapeBalls) {
                if (const BallScript* ball = entry.get()) {
                    // Taken from the object on the screen, so the shape is kept where the player
                    // dragged it. LoadGame turns this x back into a column.
                    const platform::Vec3& p = ball->object().localPosition;
                    record.shape->balls.push_back({p.x, p.y, ball->color});
                }
            }
        }
    }
    WriteRecord(prefs, game::EntriesOf(record));
    recorder.Keep(prefs, game_.draws());
}

void GameManager::LoadGame() {
    const game::ReadGame record = game::ReadSavedGame(Prefs().values(), game::Board{});
    for (const std::string& warning : record.warnings) {
        platform::Log::Warning(warning);
    }
    // The game's seed and draws so far come back with its log of moves.
    recorder.Resume(Prefs(), world().random(), StartingGold(), world().device().UtcSeconds());
    // Resume has to come before this: the seed and draws below are read from the recorder. If the
    // log did not read, they are a fresh seed and 0 draws.
    game::Game::Record kept;
    // A ball whose colour code is unknown comes back black instead of being left out, so its cell
    // stays filled.
    for (const game::SavedBall& saved : record.balls) {
        kept.balls.push_back(
            {saved.cell, game::ColourOf(saved.color).value_or(game::Colour::Black)});
    }
    kept.state = game::TurnStateOf(record.state).value_or(NONE);
    kept.score = record.score;
    kept.bar = record.bar;
    kept.gold = Purse();
    kept.seed = recorder.seed();
    kept.draws = recorder.draws();
    bool damaged = false;
    // No shape alone raises no warning; `damaged` tells a record that did not read from one that
    // is not there.
    if (const std::optional<game::SavedShape> shape =
            game::ReadSavedShape(Prefs().values(), damaged)) {
        const game::ShapeKind kind = *game::ShapeKindOf(shape->kind);
        // The left column is the first ball's column less that ball's offset in the footprint: a
        // first ball in column 5 with offset 1 gives 4. The dereferences here need a known kind,
        // at least one ball, an x that lies on a column and known colours.
        game::Shape waiting{
            kind, *ColumnAt(shape->balls.front().x) - game::FootprintOf(kind).balls[0].column, {}};
        for (const game::SavedShapeBall& ball : shape->balls) {
            waiting.colours.push_back(*game::ColourOf(ball.color));
        }
        kept.shape = std::move(waiting);
    }
    if (damaged) {
        platform::Log::Warning(
            "Saved game: the waiting shape's record is damaged; a new "
            "shape is made instead");
    }
    Show(game::Game::Restored(kept));
    // Comes after Show, which places the lanes and tints them itself, and so has the last word on
    // the tint.
    if (record.forbidden) {
        for (const auto& lane : laneIndicators) {
            ImageOf(*lane)->color = ForbiddenTint();
        }
    }
    // A negative bar count is drawn as an empty bar.
    if (barParent) {
        barParent->object().localScale.x =
            barCount < 0 ? 0.0f : static_cast<float>(barCount) / Config::BAR_TOTAL_SIZE;
    }
}

// Rebuilds the whole screen from `game`: the old balls go, the grid is set up anew, and a ball is
// made for each cell at rest before the waiting shape is added.
void GameManager::Show(const game::Game& game) {
    for (const auto& ball : madeBalls_) {
        if (ball) {
            world().Destroy(ball->object());
        }
    }
    madeBalls_.clear();
    InitializeGameBoard();
    game_ = game;
    // The flag spoke of the game just replaced; left true, it would keep Update from stepping the
    // new one.
    settledGame_ = false;
    for (game::Cell cell : game_.RestOrder()) {
        GridBox& box = gridArea[cell.row][cell.column];
        BallScript& ball = *LoadBall(box.gridPosition, game::CodeOf(*game_.board().At(cell)))
                                .GetComponent<BallScript>();
        // gridX holds the row and gridY the column, not the other way round.
        ball.gridX = cell.row;
        ball.gridY = cell.column;
        box.BallAtGrid = &ball;
    }
    // These are cleared before Mirror, which writes the shape's kind into `balls` and fills
    // ballsToExplode if the game has balls exploding.
    balls = {};
    balls.arr = Snapshot();
    ballsToExplode = BallList{};
    ballCount = 0;
    Mirror();
    gridBalls = BallsAt(game_.RestOrder());
    if (game_.shape()) {
        balls = LoadCurrentShape(balls);
        ShowShapePlace(balls);
    }
    // Comes last, when the balls, the grid and the shape already match the game.
    State(game_.state());
}

// A code that is no colour gives a black ball.
platform::Object& GameManager::LoadBall(platform::Vec2 ballVector, int color) {
    return BallGenerator(ballVector, game::ColourOf(color).value_or(game::Colour::Black));
}

platform::Object& GameManager::LoadCurrentBall(platform::Vec2 ballVector, int color) {
    return BallGenerator(ballVector, game::ColourOf(color).value_or(game::Colour::Black));
}

// The keys to delete depend on how many balls the screen has now, so this has to run while `balls`
// still describes the game being discarded.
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
