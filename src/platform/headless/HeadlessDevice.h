#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/TextFileFolder.h"

namespace platform {

// A virtual phone screen of 720 x 1440 pixels at 160 dpi (unless a test sets another density).
class HeadlessDevice : public Device {
public:
    // A run keeps to one moment, 2026-12-23 00:00 UTC, so that it is the same every time (the
    // runner's `clock` holds another).
    static constexpr std::int64_t kUtcSeconds = 1797984000;

    HeadlessDevice() { heldUtcSeconds = kUtcSeconds; }
    std::string SystemLanguage() const override { return systemLanguage; }
    void OpenURL(const std::string& address) override { openedAddresses.push_back(address); }
    void SetNeverSleep(bool neverSleep) override { this->neverSleep = neverSleep; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    float Dpi() const override { return dpi; }
    Insets SafeInsets() const override { return safeInsets; }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    TextShare ShareText(const std::string& text) override {
        sharedTexts.push_back(text);
        return textShare;
    }
    std::optional<std::string> OwnAddress() const override { return ownAddress; }
    Shared ShareTextFile(const std::string& name, const std::string& text) override {
        return WriteTextFile(shareFolder, name, text);
    }

    std::string systemLanguage = "English";
    std::vector<std::string> openedAddresses;
    // Each buzz asked for, in milliseconds, and each text handed to the player with how that
    // went.
    std::vector<int> vibrations;
    std::vector<std::string> sharedTexts;
    TextShare textShare = TextShare::Copied;
    std::optional<std::string> ownAddress;
    bool neverSleep = false;
    int width = 720;
    int height = 1440;
    float dpi = 160;
    Insets safeInsets;
    // Where shared files go.
    std::string shareFolder = "fourfall-shared";
};

}  // namespace platform
