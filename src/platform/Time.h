#pragma once

#include <algorithm>

namespace platform {

// The frame's clock. deltaTime is scaled: a time scale of 0 freezes everything that moves by it.
class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double realTime() const { return realTime_; }

    float timeScale = 1;
    // Requested frames per second; -1 lets the backend choose.
    int targetFrameRate = -1;
    // A frame never advances the clock by more than this, so a stall does not tunnel balls.
    float maximumDeltaTime = 1.0f / 3.0f;

    void BeginFrame(float realSeconds) {
        unscaledDeltaTime_ = std::min(realSeconds, maximumDeltaTime);
        deltaTime_ = unscaledDeltaTime_ * timeScale;
        time_ += deltaTime_;
        realTime_ += unscaledDeltaTime_;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
};

}  // namespace platform
