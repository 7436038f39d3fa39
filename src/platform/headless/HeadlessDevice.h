#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace platform {

// A virtual phone screen of 720 x 1440 pixels at 160 dpi (unless a test sets another density).
class HeadlessDevice : public Device {
public:
    std::string SystemLanguage() const override { return systemLanguage; }
    void OpenURL(const std::string& address) override { openedAddresses.push_back(address); }
    void SetNeverSleep(bool neverSleep) override { this->neverSleep = neverSleep; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    float Dpi() const override { return dpi; }
    std::int64_t UtcSeconds() const override { return utcSeconds; }

    std::string systemLanguage = "English";
    std::vector<std::string> openedAddresses;
    bool neverSleep = false;
    int width = 720;
    int height = 1440;
    float dpi = 160;
    // A fixed moment (2026-01-01 00:00 UTC), so that a run stores the same every time.
    std::int64_t utcSeconds = 1767225600;
};

}  // namespace platform
