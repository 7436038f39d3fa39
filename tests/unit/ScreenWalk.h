/*
 * Drives the headless world of ScreenFixture through a fixed list of views and hands each one to a
 * callback. The constructor fills the store and holds the clock before any screen is loaded. Walk
 * then sets the language, and for each view calls its enter function, runs a frame and calls the
 * visitor, which can collect what is readable through VisibleTexts. Every enter function loads its
 * screen anew, so a view does not need the one before it to be open. The store and the device are
 * shared by the whole walk.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "conf/ButtonConfig.h"
#include "conf/PrefKeys.h"
#include "manager/BallScript.h"
#include "manager/DashboardManager.h"
#include "manager/GameManager.h"
#include "manager/GameRecords.h"
#include "manager/RecordsManager.h"

// Every view a player can reach, in a chosen language: the home screen with its settings open,
// each tutorial page, a game, its pause menu and its summary, the information and the
// statistics screens. The figures are long ones, as a keen player's are.
class ScreenWalk : public ScreenFixture {
protected:
    // A name for the failure trace and the steps that bring the view up from whatever screen is
    // open. The steps capture the fixture, so a View must not outlive it.
    struct View {
        std::string name;
        std::function<void()> enter;
    };

    ScreenWalk() {
        prefs().SetInt(conf::PrefKeys::SPLASH_PLAYED, 1);
        prefs().SetInt(conf::PrefKeys::FIRST_RUN, 0);
        prefs().SetInt("HighScore", 987654);
        prefs().SetInt("Gold", 12345);
        prefs().SetInt("gamesPlayed", 1234);
        prefs().SetFloat("totalScore", 987654);
        // A full table of finished games, the best of them today's daily game.
        for (int rank = 0; rank < 10; ++rank) {
            manager::GameRecord game;
            // 1797984000 is a whole multiple of 86400, so it is a midnight in UTC, and the best
            // game ends in the last second of that day. Each further rank ends a second earlier
            // and scores a point less: rank 9 ends at 86390 seconds into the day with 987645
            // points.
            game.ended = 1797984000 + 86399 - rank;
            game.started = game.ended - 3600;
            game.score = 987654 - rank;
            game.daily = rank == 0;
            game.seed = 3409332588u;
            game.log = "1:0:30d2,30d4,30d3,30d5";
            manager::GameRecords(prefs()).Add(game);
        }
        prefs().SaveAndWait();
        // The clock stands on the day the games ended, so what the screens show does not depend on
        // when the test is run.
        device().heldUtcSeconds = 1797984000;
        device().shareFolder = (std::filesystem::temp_directory_path() / "fourfall-walk").string();
    }
    // The base class still holds the device while this body runs. Removing a folder that was not
    // created does nothing, so a walk without an export ends well too.
    ~ScreenWalk() override { std::filesystem::remove_all(device().shareFolder); }

    // Shows each view in `language` ("EN", "TR"), chosen on a phone whose own language is
    // `phone` ("English", "Turkish"; by default the chosen one), and calls `visit` on it.
    void Walk(const std::string& language, const std::function<void(const std::string&)>& visit,
              std::string phone = "") {
        // The language is set before the first view is entered, because entering is what loads the
        // screens.
        prefs().SetString(conf::PrefKeys::LANGUAGE, language);
        // A phone language that is given wins: Walk("TR", visit, "English") shows Turkish on an
        // English phone. Without one, "TR" gives "Turkish" and any other code "English".
        device().systemLanguage = !phone.empty() ? phone : language == "TR" ? "Turkish" : "English";
        for (const View& view : Views()) {
            SCOPED_TRACE(language + " " + view.name);
            view.enter();
            // Many views end with a click made after the screen's first frame; this frame lets its
            // effect reach the widgets before the visitor reads them.
            tw.Frames(1);
            visit(view.name);
        }
    }

    // Texts the player sees: on an active object, enabled, not empty.
    std::vector<platform::Text*> VisibleTexts() {
        std::vector<platform::Text*> texts;
        world().ForEachObject([&](platform::Object& object) {
            auto* text = object.GetComponent<platform::Text>();
            // A text can be hidden in several ways that do not imply each other: its own flag, an
            // inactive object or parent, or a colour that is wholly transparent.
            if (text && text->enabled && !text->text().empty() && object.activeInHierarchy() &&
                text->color.a > 0) {
                texts.push_back(text);
            }
        });
        // The pointers belong to the world and are good only while its objects live, so a visitor
        // must use them before the next view is entered.
        return texts;
    }

private:
    manager::DashboardManager& Home() {
        Load("Dashboard");
        return *world().FindObjectOfType<manager::DashboardManager>();
    }

    // Unlike Home and Playing this loads nothing: the Records screen must already be open.
    manager::RecordsManager& Records() {
        return *world().FindObjectOfType<manager::RecordsManager>();
    }

    manager::GameManager& Playing() {
        Load("Game");
        auto& game = *world().FindObjectOfType<manager::GameManager>();
        // The state alone is not enough, the game must also hold a current shape. The limit of
        // 2000 frames keeps a game that never gets there from hanging the test; the game is
        // returned either way.
        for (int i = 0; i < 2000 && !(game.State() == manager::GameManager::INTERACTING &&
                                      game.balls.currentShapeBalls.has_value());
             ++i) {
            tw.Frames(1);
        }
        return game;
    }

    std::vector<View> Views() {
        std::vector<View> views = {
            {"home with its settings", [this] { Home().Clicked(conf::ButtonConfig::SETTINGS); }},
        };
        for (int page = 1; page <= 6; ++page) {
            // The page is captured by value, since the steps run after this loop has ended. The
            // tutorial opens on page 1, so page 6 takes five turns to the right.
            views.push_back({"tutorial page " + std::to_string(page), [this, page] {
                                 manager::DashboardManager& home = Home();
                                 home.Clicked(conf::ButtonConfig::TUTORIAL);
                                 for (int turn = 1; turn < page; ++turn) {
                                     home.Clicked(conf::ButtonConfig::TUTORIAL_RIGHT);
                                 }
                             }});
        }
        views.push_back({"game", [this] { Playing(); }});
        views.push_back({"pause menu", [this] { Playing().Clicked("pause"); }});
        views.push_back({"game over", [this] {
                             manager::GameManager& game = Playing();
                             // A full board, in colours that make no group: the next shape
                             // finds no room.
                             game::Game::Record full;
                             for (int row = 0; row < game::kRows; ++row) {
                                 for (int column = 0; column < game::kColumns; ++column) {
                                     // Neighbours differ by 1 along a row, by 2 along a column and
                                     // by 3 or 1 along the diagonals, never by a multiple of 5, so
                                     // no two touching balls match. Row 0 starts 0, 1, 2, 3 and
                                     // row 1 starts 2, 3, 4, 0.
                                     full.balls.push_back(
                                         {{row, column}, *game::ColourOf((column + 2 * row) % 5)});
                                 }
                             }
                             full.score = 123456;
                             // The gold is carried over from the running game, so the restored one
                             // does not change it.
                             full.gold = game.Model().gold();
                             game.Show(game::Game::Restored(full));
                             for (int i = 0;
                                  i < 200 && game.State() != manager::GameManager::GAMEOVERING;
                                  ++i) {
                                 tw.Frames(1);
                             }
                             // If the wait ran out, this fails the test instead of letting the
                             // visitor take a running game for the summary.
                             EXPECT_EQ(game.State(), manager::GameManager::GAMEOVERING);
                         }});
        views.push_back({"information", [this] { Load("Info"); }});
        views.push_back({"statistics", [this] { Load("Stats"); }});
        views.push_back({"records", [this] { Load("Records"); }});
        views.push_back({"records after an export", [this] {
                             Load("Records");
                             Records().Export(0);
                         }});
        views.push_back({"replay", [this] {
                             Load("Records");
                             Records().Watch(0);
                             // Runs on for a while so that the visitor meets the replay under way
                             // and not at its first frame.
                             tw.Frames(120);
                         }});
        return views;
    }
};
