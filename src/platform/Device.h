#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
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
    // How far in from each edge of the screen, in its pixels, the system may cover it (a notch,
    // rounded corners, the home indicator): the canvas and its controls stay inside, the
    // backdrop reaches past.
    struct Insets {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };
    virtual Insets SafeInsets() const { return {}; }

    // The moment now, in seconds since 1970-01-01 00:00 UTC: the system's clock, unless a run
    // that must not depend on the day holds it still.
    std::int64_t UtcSeconds() const {
        return heldUtcSeconds ? *heldUtcSeconds
                              : std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    }
    std::optional<std::int64_t> heldUtcSeconds;

    // Starts (true) or ends the system's text input while the player types a name: the
    // phone's keyboard shows, and typed text reaches World::TypeText.
    virtual void SetTextInput(bool on) { textInput = on; }
    bool textInput = false;

    // A short buzz of the phone, `milliseconds` long; a device without one ignores it.
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }

    // How a short text handed to the player went: to the system's share sheet, or to the
    // clipboard where there is none.
    enum class TextShare { Shared, Copied, Failed };
    // Where the player found the game, to pass on with a shared text: the page's own address in
    // a browser; none where the game was installed.
    virtual std::optional<std::string> OwnAddress() const { return std::nullopt; }
    virtual TextShare ShareText(const std::string& text) {
        (void)text;
        return TextShare::Failed;
    }

    // Where a file handed to the player went: `where` names it for the player (a path on the
    // disk, or the name of a download); `error` says why there is none.
    struct Shared {
        std::string where;
        std::string error;
        bool downloaded = false;
    };
    // Hands a small text file named `name` to the player, to keep or to pass on.
    virtual Shared ShareTextFile(const std::string& name, const std::string& text) {
        (void)name;
        (void)text;
        return {"", "this device keeps no files", false};
    }
};

}  // namespace platform
