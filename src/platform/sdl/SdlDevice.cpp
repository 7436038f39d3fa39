#include "platform/sdl/SdlDevice.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/TextFileFolder.h"
#include "platform/sdl/PreferencePath.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {

std::string LanguageNameForCode(const std::string& languageCode) {
    std::string code;
    // Only the part before the first hyphen or underscore counts, so "TR_tr" becomes "tr". With no
    // separator the whole code is taken.
    for (char c : languageCode.substr(0, languageCode.find_first_of("-_"))) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code == "tr" ? "Turkish" : "English";
}

SdlDevice::SdlDevice(SDL_Window* window) {
    // SDL starts with text input on where there is a keyboard; the game asks for it only
    // while a name is typed.
    SDL_StopTextInput();
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        dpi_ = dpi;
    }
}

std::string SdlDevice::SystemLanguage() const {
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null, so an empty list has that entry
        // first.
        if (locales[0].language) {
            language = locales[0].language;
        }
        SDL_free(locales);
    }
    return LanguageNameForCode(language);
}

void SdlDevice::OpenURL(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Could not open " + address + ": " + SDL_GetError());
    }
}

Device::Shared SdlDevice::ShareTextFile(const std::string& name, const std::string& text) {
#ifdef __EMSCRIPTEN__
    // The page offers the text as a download of that name.
    // clang-format off
    EM_ASM({
        var link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([UTF8ToString($1)], {type: "text/plain"}));
        link.download = UTF8ToString($0);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }, name.c_str(), text.c_str());
    // clang-format on
    return {name, "", true};
#else
    const std::string folder = UserDataFolder();
    if (folder.empty()) {
        return {"", "the system names no data folder"};
    }
    // The folder name is joined without a separator, so UserDataFolder must return a path that
    // ends in one.
    return WriteTextFile(folder + "replays", name, text);
#endif
}

void SdlDevice::SetTextInput(bool on) {
    Device::SetTextInput(on);
#ifdef __EMSCRIPTEN__
    // A text field of the page, out of sight, holds the focus while a name is typed, so that a
    // phone shows its keyboard. Its text goes to the game from its input events alone (where a
    // phone's keyboard sends it), never also as SDL's key presses; a blank kept in it lets
    // Backspace on an empty field still be seen. Enter reaches SDL as a key.
    // clang-format off
    EM_ASM({
        var field = Module.fourfallNameField;
        if (!field) {
            field = document.createElement("input");
            field.type = "text";
            field.setAttribute("autocomplete", "off");
            field.setAttribute("autocapitalize", "words");
            field.setAttribute("enterkeyhint", "done");
            field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;" +
                "opacity:0;border:0;padding:0;font-size:16px";
            field.addEventListener("keypress", function(e) { e.stopPropagation(); });
            field.addEventListener("keydown", function(e) {
                if (e.key === "Backspace") e.stopPropagation();
            });
            field.addEventListener("input", function() {
                if (field.value.length === 0) {
                    Module.ccall("fourfall_backspace", null, [], []);
                } else if (field.value.length > 1) {
                    Module.ccall("fourfall_type", null, ["string"], [field.value.slice(1)]);
                }
                field.value = " ";
            });
            document.body.appendChild(field);
            Module.fourfallNameField = field;
        }
        if ($0) {
            field.value = " ";
            field.focus();
        } else {
            field.blur();
        }
    }, on);
    // clang-format on
#endif
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlDevice::SetNeverSleep(bool neverSleep) {
#ifdef __EMSCRIPTEN__
    // The page holds a screen wake lock while it is shown, and takes it again on its return.
    EM_ASM({ Module.fourfallDevice.keepAwake($0); }, neverSleep);
    return;
#endif
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlDevice::SetScreenSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
#ifdef __EMSCRIPTEN__
    // The page's safe-area insets in its pixels, in the canvas's.
    // clang-format off
    const auto inset = [](int side) {
        return static_cast<float>(EM_ASM_DOUBLE({ return Module.fourfallDevice.safeInset($0); }, side));
    };
    // clang-format on
    insets_ = {inset(0), inset(1), inset(2), inset(3)};
#endif
}

void SdlDevice::Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ Module.fourfallDevice.vibrate($0); }, milliseconds);
#else
    (void)milliseconds;
#endif
}

Device::TextShare SdlDevice::ShareText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    // 0 shared, 1 copied, 2 neither: the page's answer as the share starts (the sheet is the
    // system's from then on).
    const int how =
        EM_ASM_INT({ return Module.fourfallDevice.share(UTF8ToString($0)); }, text.c_str());
    return how == 0 ? TextShare::Shared : how == 1 ? TextShare::Copied : TextShare::Failed;
#else
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Could not copy the text to the clipboard: ") + SDL_GetError());
        return TextShare::Failed;
    }
    return TextShare::Copied;
#endif
}

std::optional<std::string> SdlDevice::OwnAddress() const {
#ifdef __EMSCRIPTEN__
    return std::string(emscripten_run_script_string("location.origin + location.pathname"));
#else
    return std::nullopt;
#endif
}

}  // namespace platform::sdl
