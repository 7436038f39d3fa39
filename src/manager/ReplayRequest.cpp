/*
 * Looks the hand-off up through the world, so callers with the same world share one.
 */
#include "manager/ReplayRequest.h"

#include "platform/World.h"

namespace manager {

ReplayRequest& ReplayRequest::Of(platform::World& world) {
    return world.Service<ReplayRequest>();
}

}  // namespace manager
