#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What the game asks of the phone or desktop it runs on.
class Device {
public:
    virtual ~Device() = default;

    // The system language's English name, such as "English" or "Turkish".
    virtual std::string SystemLanguage() const = 0;
    virtual void OpenURL(const std::string& address) = 0;
    // true keeps the screen from dimming while the game runs.
    virtual void SetNeverSleep(bool neverSleep) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    // The time now, in whole seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UtcSeconds() const = 0;
};

}  // namespace platform
