/*
 * Keeps unit tests off real devices and the wall clock: the world advances by the steps a test
 * asks for.
 */
#pragma once

#include <memory>

#include "platform/World.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"

// A headless world with an in-memory store, for unit tests.
struct TestWorld {
    TestWorld()
        : world(std::make_unique<platform::MemoryPreferenceStore>(),
                std::make_unique<platform::HeadlessDevice>(),
                std::make_unique<platform::HeadlessAudio>()) {}

    // Each step is a fixed 1/60 s, so 60 frames make one simulated second; a count of zero or less
    // does nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(1.0f / 60);
        }
    }

    platform::World world;
};
