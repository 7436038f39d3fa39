// What the page may ask the running game, for the browser tests: its state as the runner dumps
// it, where its widgets are on the screen, and the phone's buzz and share as the game asks them.
#include <emscripten.h>

#include <cmath>
#include <string>

#include "app/StateDump.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// The answer lives until the next question; the page copies it out at once.
std::string answer;

}  // namespace

extern "C" {

// The runner's dump, with the distance a finger slips before its touch is a drag.
EMSCRIPTEN_KEEPALIVE const char* fourfall_dump() {
    platform::World* world = platform::World::Current();
    if (world == nullptr) {
        answer = "null";
        return answer.c_str();
    }
    nlohmann::json dump = app::StateDump(*world, {});
    dump["dragThreshold"] = world->events().dragThreshold;
    answer = app::JsonLine(dump);
    return answer.c_str();
}

// The centre of the named object in screen pixels with the screen's size, as JSON; null when the
// object is missing or the game has not started.
EMSCRIPTEN_KEEPALIVE const char* fourfall_locate(const char* name) {
    platform::World* world = platform::World::Current();
    platform::Object* object = world ? world->FindByName(name) : nullptr;
    if (object == nullptr) {
        answer = "null";
        return answer.c_str();
    }
    const platform::Vec2 at = world->CanvasToScreen(object->WorldPosition());
    answer = nlohmann::json{{"x", at.x},
                            {"y", at.y},
                            {"width", world->device().ScreenWidth()},
                            {"height", world->device().ScreenHeight()}}
                 .dump();
    return answer.c_str();
}

// Every widget that has a name, a button or a text: its box in screen pixels (left, top, width,
// height), whether it is shown and whether it is a button, and a text's size in screen pixels;
// with the screen's size. An empty list when the game has not started.
EMSCRIPTEN_KEEPALIVE const char* fourfall_boxes() {
    platform::World* world = platform::World::Current();
    nlohmann::json boxes = nlohmann::json::array();
    if (world == nullptr) {
        answer = boxes.dump();
        return answer.c_str();
    }
    const float pixelsPerUnit = world->CanvasToScreen({1, 0}).x - world->CanvasToScreen({0, 0}).x;
    world->ForEachObject([&](platform::Object& object) {
        const auto* button = object.GetComponent<platform::Button>();
        const auto* text = object.GetComponent<platform::Text>();
        if (object.name().empty() || (!button && !text)) {
            return;
        }
        const bool shown = object.activeInHierarchy() && (button ? button->enabled : text->enabled);
        const platform::Vec2 scale = object.WorldScale();
        const platform::Vec2 centre = world->CanvasToScreen(object.WorldPosition());
        const float width = object.size.x * std::abs(scale.x) * pixelsPerUnit;
        const float height = object.size.y * std::abs(scale.y) * pixelsPerUnit;
        nlohmann::json box = {{"name", object.name()},
                              {"left", centre.x - width / 2},
                              {"top", centre.y - height / 2},
                              {"width", width},
                              {"height", height},
                              {"button", button != nullptr},
                              {"shown", shown}};
        if (text && text->enabled && !text->text().empty()) {
            box["text"] = text->text();
            box["fontSize"] = text->fontSize * std::abs(scale.y) * pixelsPerUnit;
        }
        boxes.push_back(box);
    });
    answer = nlohmann::json{{"boxes", boxes},
                            {"width", world->device().ScreenWidth()},
                            {"height", world->device().ScreenHeight()}}
                 .dump();
    return answer.c_str();
}

// The phone's buzz and share, asked as the game asks them.
EMSCRIPTEN_KEEPALIVE void fourfall_vibrate(int milliseconds) {
    if (platform::World* world = platform::World::Current()) {
        world->device().Vibrate(milliseconds);
    }
}

// 0 shared, 1 copied, 2 neither, -1 before the game has started.
EMSCRIPTEN_KEEPALIVE int fourfall_share(const char* text) {
    platform::World* world = platform::World::Current();
    return world ? static_cast<int>(world->device().ShareText(text)) : -1;
}

}  // extern "C"
