/*
 * Turns a running World into JSON for the script runner and the browser page. StateDump gathers
 * the parts each run has (frame, screen, time scale, log, preferences, widgets), then adds "game",
 * "records", "device" and "replay" only when the world holds what they describe, so a reader must
 * expect those keys to be absent. The functions here only read the world through its lookups and
 * change nothing in it. JsonLine turns the finished value into text, and StateCode goes the other
 * way, from typed text to a state's code.
 */
#include "app/StateDump.h"

#include <string>
#include <variant>

#include "game/TurnState.h"
#include "manager/BallScript.h"
#include "manager/GameManager.h"
#include "manager/RecordsManager.h"
#include "manager/ReplayWatcher.h"
#include "platform/Object.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {

using nlohmann::json;

namespace {

// Keeps the parts of balls out of the widget list; the board and shape sections report balls by
// colour instead.
bool InsideBall(const platform::Object& object) {
    return object.GetComponentInParent<manager::BallScript>() != nullptr;
}

// The result is keyed by object name, so nameless objects are left out and, when several share a
// name, the first one visited is kept.
json Widgets(platform::World& world) {
    json out = json::object();
    world.ForEachObject([&out](platform::Object& object) {
        const auto* image = object.GetComponent<platform::Image>();
        const auto* text = object.GetComponent<platform::Text>();
        const auto* button = object.GetComponent<platform::Button>();
        if ((!image && !text && !button) || object.name().empty() || out.contains(object.name()) ||
            InsideBall(object)) {
            return;
        }
        // An image decides alone when there is one, even if a text beside it is enabled. An object
        // with just a button counts as not drawn, so its "visible" is false.
        const bool drawn = (image && image->enabled) || (!image && text && text->enabled);
        json widget = {{"visible", object.activeInHierarchy() && drawn}};
        if (button) {
            widget["clickable"] = button->clickable;
            widget["dimmed"] = button->LooksDimmed();
        }
        if (text) {
            widget["text"] = text->text();
        }
        out[object.name()] = widget;
    });
    return out;
}

json Game(platform::World& world, manager::GameManager& gm) {
    json board = json::array();
    // Read as board[row][column], with 10 rows of 8 cells; -1 marks a cell without a ball.
    for (int row = 0; row < 10; ++row) {
        json cells = json::array();
        for (int column = 0; column < 8; ++column) {
            const manager::BallScript* ball = gm.GetBall(row, column);
            cells.push_back(ball ? ball->color : -1);
        }
        board.push_back(cells);
    }
    // Stays JSON null when no shape is waiting. Missing balls are skipped below, so "balls" can be
    // shorter than the shape's full count.
    json shape = nullptr;
    if (gm.balls.currentShapeBalls) {
        json shapeBalls = json::array();
        for (const auto& ball : *gm.balls.currentShapeBalls) {
            if (ball) {
                const platform::Vec3& p = ball->object().localPosition;
                // Each inner pair starts with a string, so the JSON library builds an object from
                // the list, not an array. The position is relative to the ball's parent.
                shapeBalls.push_back({{"x", p.x}, {"y", p.y}, {"color", ball->color}});
            }
        }
        shape = {{"kind", gm.balls.shape}, {"balls", shapeBalls}};
    }
    json lanes = json::array();
    for (const auto& lane : gm.laneIndicators) {
        if (!lane) {
            continue;
        }
        // A lane without an image still gets an entry, with false flags and an empty colour.
        // Missing lanes are skipped, so tell lanes apart by "x", not by their index.
        const auto* image = lane->GetComponent<platform::Image>();
        lanes.push_back(
            {{"x", lane->localPosition.x},
             {"enabled", image && image->enabled},
             {"color", image ? image->color.ToString() : ""},
             {"forbidden", image && image->color == manager::GameManager::ForbiddenTint()}});
    }
    return {{"state", game::CodeOf(gm.State())},
            {"stateName", game::NameOf(gm.State())},
            {"score", gm.score},
            {"barCount", gm.barCount},
            {"gold", gm.gold},
            {"highScore", gm.highScore},
            {"comboMultiplier", gm.comboMultiplier},
            {"ballCount", gm.ballCount},
            {"isCombo", gm.isCombo},
            {"gameOver", gm.gameOver},
            {"pauseEnabled", gm.pauseEnabled},
            {"barFill", gm.barParent ? gm.barParent->object().localScale.x : 0.0f},
            {"board", board},
            {"shape", shape},
            {"lanes", lanes},
            {"widgets", Widgets(world)}};
}

}  // namespace

json PrefsJson(const std::map<std::string, platform::PreferenceStore::Value>& values) {
    json out = json::object();
    for (const auto& [key, value] : values) {
        // A lambda cannot portably capture a structured binding by name before C++20, hence the
        // renamed reference. The visit keeps each value's own type, so an int stays a whole number
        // and a string stays a string.
        std::visit([&out, &key = key](const auto& v) { out[key] = v; }, value);
    }
    return out;
}

int StateCode(const std::string& text) {
    // Relies on each code from 0 up to kTurnStates having a state, as the optional is dereferenced
    // unchecked. The text must match exactly: "3" can match code 3, but "03" gives -1.
    for (int code = 0; code < game::kTurnStates; ++code) {
        if (text == game::NameOf(*game::TurnStateOf(code)) || text == std::to_string(code)) {
            return code;
        }
    }
    return -1;
}

std::string JsonLine(const json& value) {
    // Indent -1 keeps the output on one line, and false leaves non-ASCII characters unescaped. The
    // default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

json StateDump(platform::World& world, const std::vector<platform::LogLine>& log) {
    // The log is only copied; clearing it between dumps is up to the caller.
    json lines = json::array();
    for (const platform::LogLine& line : log) {
        lines.push_back({{"level", platform::LogLevelName(line.level)}, {"text", line.text}});
    }
    json dump = {{"frame", world.frameCount()},
                 {"screen", world.screenName()},
                 {"timeScale", world.time().timeScale},
                 {"log", lines},
                 {"prefs", PrefsJson(world.prefs().values())},
                 {"widgets", Widgets(world)}};
    if (auto* gm = world.FindObjectOfType<manager::GameManager>()) {
        dump["game"] = Game(world, *gm);
    }
    if (auto* records = world.FindObjectOfType<manager::RecordsManager>()) {
        json shown = json::array();
        for (const manager::GameRecord& record : records->shown()) {
            shown.push_back({{"id", record.id},
                             {"score", record.score},
                             {"ended", record.ended},
                             {"daily", record.daily}});
        }
        dump["records"] = shown;
    }
    // What a headless run's phone was asked to do that shows on no screen.
    if (const auto* device = dynamic_cast<const platform::HeadlessDevice*>(&world.device());
        device && (!device->vibrations.empty() || !device->sharedTexts.empty())) {
        dump["device"] = {{"vibrations", device->vibrations}, {"sharedTexts", device->sharedTexts}};
    }
    if (auto* watcher = world.FindObjectOfType<manager::ReplayWatcher>()) {
        // Indexed by the watcher's status value, so the order must follow that enum, and a new
        // status needs its name added here.
        const char* const statuses[] = {"playing", "finished", "failed"};
        dump["replay"] = {{"movesPlayed", watcher->movesPlayed()},
                          {"moveCount", watcher->moveCount()},
                          {"speed", watcher->speed()},
                          {"status", statuses[static_cast<int>(watcher->status())]}};
    }
    return dump;
}

}  // namespace app
