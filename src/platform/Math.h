/*
 * Plain float vectors whose components are zero unless given.
 */
#pragma once

namespace platform {

struct Vec2 {
    float x = 0;
    float y = 0;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

}  // namespace platform
