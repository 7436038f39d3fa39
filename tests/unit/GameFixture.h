#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "conf/Config.h"
#include "game/Game.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

// A position for GameFixture::Board.
struct Setting {
    int bar = conf::Config::INITIAL_BAR_COUNT;
    int score = 0;
    // The purse of the game on the screen unless given.
    std::optional<int> gold = std::nullopt;
    // TRAVERSING: the turn looks for groups first.
    game::TurnState state = game::TurnState::Interacting;
    // Keeps the shape that waits now.
    bool shape = true;
};

// The real game screen in a headless world, with helpers to lay out a board from text rows such
// as "..RR.Y..": R red, Y yellow, P purple, B blue, G green, K black, '.' empty; the last row given
// is row 9.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        util::Singleton<manager::Manager>::ResetForNewRun();
        screens::RegisterScreens(tw.world);
    }

    platform::World& world() { return tw.world; }
    platform::PreferenceStore& prefs() { return tw.world.prefs(); }

    manager::GameManager& LoadGame() {
        tw.world.LoadScreen("Game");
        tw.Frames(1);
        gm = tw.world.FindObjectOfType<manager::GameManager>();
        return *gm;
    }
    // Loads the game screen over a kept game whose waiting shape cannot be restored: true when
    // the game says so and waits for the player with a new shape instead.
    bool LoadGameWithANewShape() {
        platform::LogCapture log;
        LoadGame();
        return RunUntilIdle() &&
               log.Contains(
                   "Saved game: the waiting shape's record is damaged; a new shape is "
                   "made instead");
    }

    // Runs frames until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            tw.Frames(1);
        }
        return done();
    }
    bool RunUntilState(game::TurnState state, int limit = 2000) {
        return RunUntil([&] { return gm->State() == state; }, limit);
    }
    // The game waits for the player with a shape above the board.
    bool RunUntilIdle() {
        return RunUntil([&] {
            return gm->State() == manager::GameManager::INTERACTING &&
                   gm->balls.currentShapeBalls.has_value();
        });
    }

    // Puts the game on the screen in a position: `rows` under the shape that waits now (none
    // once DropShape has taken it), with the figures of `setup`.
    void Board(const std::vector<std::string>& rows, const Setting& setup = {}) {
        const game::Game& now = gm->Model();
        const int gold = setup.gold.value_or(now.gold());
        if (now.shape() && setup.shape) {
            std::optional<game::Game> game = game::Game::Waiting(
                {rows, *now.shape(), setup.bar, gold, now.seed(), setup.score, setup.state});
            ASSERT_TRUE(game) << "a board of text rows";
            gm->Show(*game);
            return;
        }
        const std::optional<game::Board> board = game::Board::FromRows(rows);
        ASSERT_TRUE(board) << "a board of text rows";
        game::Game::Record record;
        for (int row = game::kRows - 1; row >= 0; --row) {
            for (int column = 0; column < game::kColumns; ++column) {
                if (const std::optional<game::Colour> colour = board->At(row, column)) {
                    record.balls.push_back({{row, column}, *colour});
                }
            }
        }
        record.state = setup.state;
        record.score = setup.score;
        record.bar = setup.bar;
        record.gold = gold;
        record.seed = now.seed();
        gm->Show(game::Game::Restored(record));
    }

    // The board as text rows, row 0 first, for comparing with a layout.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) {
            std::string row;
            for (int c = 0; c < 8; ++c) {
                manager::BallScript* ball = gm->GetBall(r, c);
                row += ball ? game::LetterOf(*game::ColourOf(ball->color)) : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A shape of `kind` waiting over the spawn columns of the board as it is, its balls red,
    // yellow and purple in the kind's order.
    void WaitingShape(game::ShapeKind kind) {
        const game::Game& now = gm->Model();
        game::Shape shape{kind, conf::Config::SPAWN_COLUMN, {}};
        for (int k = 0; k < game::FootprintOf(kind).count; ++k) {
            shape.colours.push_back(*game::ColourOf(k));
        }
        std::optional<game::Game> game = game::Game::Waiting(
            {now.Rows(), shape, now.bar(), now.gold(), now.seed(), now.score()});
        ASSERT_TRUE(game);
        gm->Show(*game);
    }
    // The game at its next shape's turn over `rows`, the shape to come of `kind`: as a kept
    // game takes its shape from the store, the game judges it as a new one.
    void NextShape(const std::vector<std::string>& rows, game::ShapeKind kind,
                   const Setting& setting = {}) {
        const std::optional<game::Board> board = game::Board::FromRows(rows);
        ASSERT_TRUE(board);
        game::Game::Record record;
        for (int row = 0; row < game::kRows; ++row) {
            for (int column = 0; column < game::kColumns; ++column) {
                if (const std::optional<game::Colour> colour = board->At(row, column)) {
                    record.balls.push_back({{row, column}, *colour});
                }
            }
        }
        record.score = setting.score;
        record.bar = setting.bar;
        record.gold = setting.gold.value_or(gm->Model().gold());
        record.shape = game::Shape{kind, conf::Config::SPAWN_COLUMN, {}};
        for (int k = 0; k < game::FootprintOf(kind).count; ++k) {
            record.shape->colours.push_back(*game::ColourOf(k));
        }
        gm->Show(game::Game::Restored(record));
    }

    // Fills the board and takes the waiting shape away, the score `score` (the game's score
    // unless given): the next shape finds no room, and the game ends.
    void LeaveNoRoomForTheNextShape(std::optional<int> score = std::nullopt) {
        std::vector<std::string> full;
        // Each row shifts the colours, so that no four of a colour touch.
        for (int row = 0; row < 10; ++row) {
            std::string cells;
            for (int column = 0; column < 8; ++column) {
                cells += "RYPBG"[(column + 2 * row) % 5];
            }
            full.push_back(cells);
        }
        Board(full, {.score = score.value_or(gm->Model().score()), .shape = false});
    }
    // Ends the game with `score` that way; true once the game over has paid its gold.
    bool EndGameWith(int score) {
        LeaveNoRoomForTheNextShape(score);
        return RunUntil([&] { return gm->isGoldGiven; }, 200);
    }

    // Takes the waiting shape away, so the board holds only what a test puts there: the game
    // makes its next shape at its next step.
    void DropShape() { Board(gm->Model().Rows(), {.shape = false}); }

    // A tap or drag through the event system, in screen pixels.
    void Pointer(platform::PointerEvent::Type type, float x, float y) {
        tw.world.events().Queue({type, 0, {x, y}});
        tw.Frames(1);
    }
    void TapPanel() {
        Pointer(platform::PointerEvent::Type::Down, 360, 815);
        Pointer(platform::PointerEvent::Type::Up, 360, 815);
    }
    // A drag on the touch area from one fraction of the screen width to another.
    void Drag(float from, float to, int steps = 10) {
        const float y = 815;
        Pointer(platform::PointerEvent::Type::Down, from * 720, y);
        for (int i = 1; i <= steps; ++i) {
            Pointer(platform::PointerEvent::Type::Move, (from + (to - from) * i / steps) * 720, y);
        }
        Pointer(platform::PointerEvent::Type::Up, to * 720, y);
    }

    TestWorld tw;
    manager::GameManager* gm = nullptr;
};
