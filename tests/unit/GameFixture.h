#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/Manager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "screens/Screens.h"
#include "util/Singleton.h"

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
    bool RunUntilState(int state, int limit = 2000) {
        return RunUntil([&] { return gm->State() == state; }, limit);
    }
    // The game waits for the player with a shape above the board.
    bool RunUntilIdle() {
        return RunUntil([&] {
            return gm->State() == manager::GameManager::INTERACTING &&
                   gm->balls.currentShapeBalls.has_value();
        });
    }

    static int ColorOf(char c) {
        const std::string codes = "RYPBGK";
        return static_cast<int>(codes.find(c));
    }

    // Puts a resting ball in the cell, as a landed ball stands.
    manager::BallScript& Place(int row, int column, int color) {
        manager::GridBox& cell = gm->gridArea[row][column];
        auto& ball = *gm->LoadBall(cell.gridPosition, color).GetComponent<manager::BallScript>();
        ball.gridX = row;
        ball.gridY = column;
        cell.BallAtGrid = &ball;
        cell.isFull = true;
        gm->gridBalls.emplace_back(&ball);
        return ball;
    }

    void Board(const std::vector<std::string>& rows) {
        const int first = 10 - static_cast<int>(rows.size());
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < 8; ++c) {
                if (rows[r][c] != '.') {
                    Place(first + r, c, ColorOf(rows[r][c]));
                }
            }
        }
        gm->balls.arr.clear();
        for (auto* ball : world().FindObjectsOfType<manager::BallScript>()) {
            gm->balls.arr.emplace_back(ball);
        }
    }

    // The board as text rows, row 0 first, for comparing with a layout.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) {
            std::string row;
            for (int c = 0; c < 8; ++c) {
                manager::BallScript* ball = gm->GetBall(r, c);
                row += ball ? "RYPBGK"[ball->color] : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Removes the waiting shape, so the board holds only what a test puts there.
    void DropShape() {
        if (gm->balls.currentShapeBalls) {
            for (auto& ball : *gm->balls.currentShapeBalls) {
                world().Destroy(ball->object());
            }
        }
        gm->balls.currentShapeBalls.reset();
    }

    // Removes the waiting shape and fills the two top rows: the next shape finds no room there,
    // and the game ends.
    void LeaveNoRoomForTheNextShape() {
        DropShape();
        for (int row = 0; row < 2; ++row) {
            for (auto& cell : gm->gridArea[row]) {
                cell.isFull = true;
            }
        }
    }
    // Ends the game with `score` that way; true once the game over has paid its gold.
    bool EndGameWith(int score) {
        gm->score = score;
        LeaveNoRoomForTheNextShape();
        return RunUntil([&] { return gm->isGoldGiven; }, 200);
    }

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
