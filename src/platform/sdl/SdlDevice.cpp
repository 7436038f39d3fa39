#include "platform/sdl/SdlDevice.h"

#include <cctype>
#include <chrono>

#include "platform/Log.h"

namespace platform::sdl {

std::string LanguageNameForCode(const std::string& languageCode) {
    std::string code;
    for (char c : languageCode.substr(0, languageCode.find_first_of("-_"))) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code == "tr" ? "Turkish" : "English";
}

SdlDevice::SdlDevice(SDL_Window* window) {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        dpi_ = dpi;
    }
}

std::string SdlDevice::SystemLanguage() const {
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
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

std::int64_t SdlDevice::UtcSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SdlDevice::SetNeverSleep(bool neverSleep) {
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace platform::sdl
