// What the page may ask the running game, for the browser tests: its state as the runner dumps
// it, and where a widget is on the screen.
#include <emscripten.h>

#include <string>

#include "app/StateDump.h"
#include "platform/World.h"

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

}  // extern "C"
