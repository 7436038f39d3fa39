#pragma once

#include <SDL.h>

#include <string>

#include "platform/Device.h"

namespace platform::sdl {

// "Turkish" for the language code "tr" (any region), otherwise "English": the two languages the
// game has texts for.
std::string LanguageNameForCode(const std::string& languageCode);

// The phone or desktop behind an SDL window. The screen is the renderer's output in pixels,
// which the backend refreshes every frame and whenever the window changes size.
class SdlDevice : public Device {
public:
    // Takes the density of the display the window is on; 160 dpi when the system does not say.
    explicit SdlDevice(SDL_Window* window);

    std::string SystemLanguage() const override;
    void OpenURL(const std::string& address) override;
    void SetNeverSleep(bool neverSleep) override;
    void SetTextInput(bool on) override;
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    float Dpi() const override { return dpi_; }
    Insets SafeInsets() const override { return insets_; }
    // On a desktop or phone: a file in the "replays" folder of the user's data folder. In the
    // browser: a download.
    Shared ShareTextFile(const std::string& name, const std::string& text) override;
    // In the browser: the phone's vibration where it has one. A desktop has none.
    void Vibrate(int milliseconds) override;
    // In the browser: the system's share sheet where there is one, else the clipboard. On a
    // desktop: the clipboard.
    TextShare ShareText(const std::string& text) override;
    // In the browser: the page's address, without its query or fragment.
    std::optional<std::string> OwnAddress() const override;

    // Also asks the page, in the browser, for the safe area of a screen of a new size.
    void SetScreenSize(int width, int height);

    static constexpr float kDefaultDpi = 160;

private:
    int width_ = 0;
    int height_ = 0;
    float dpi_ = kDefaultDpi;
    Insets insets_;
};

}  // namespace platform::sdl
