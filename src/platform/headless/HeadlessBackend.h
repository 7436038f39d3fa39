#pragma once

#include <memory>

#include "platform/Backend.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"

namespace platform {

// Fixed 1/60 s frames on a virtual 720 x 1440 screen, simulated audio, no picture.
class HeadlessBackend : public Backend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    explicit HeadlessBackend(std::unique_ptr<PreferenceStore> prefs)
        : world_(std::move(prefs), std::make_unique<HeadlessDevice>(),
                 std::make_unique<HeadlessAudio>()) {}

    World& world() override { return world_; }
    // Each frame ends when its saves are on the disk and reported, so that a run reports them
    // at the same frames every time.
    bool Step() override {
        world_.Frame(kFrameSeconds);
        world_.prefs().Flush();
        return true;
    }
    bool Screenshot(const std::string& path) override;

private:
    World world_;
};

}  // namespace platform
