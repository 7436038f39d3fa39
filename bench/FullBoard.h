#pragma once

#include "manager/GameManager.h"
#include "platform/Backend.h"

// Opens the game screen on the backend's world and fills every cell of the board with resting
// balls whose colours make no group, with a shape waiting above it. The screens must be
// registered; returns the screen's controller.
manager::GameManager& StartGameWithFullBoard(platform::Backend& backend);
