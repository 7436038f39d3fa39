/*
 * Packs the backdrop and the first pictures into the SDL backend's options and returns the backend
 * made from them, typed as the plain Backend interface.
 */
#include "platform/sdl/WindowBackend.h"

#include "platform/sdl/SdlBackend.h"

namespace platform::sdl {

std::unique_ptr<Backend> CreateWindowBackend(std::unique_ptr<PreferenceStore> prefs,
                                             std::string backdrop,
                                             std::vector<std::string> firstPictures) {
    SdlOptions options;
    options.backdrop = std::move(backdrop);
    options.firstPictures = std::move(firstPictures);
    return SdlBackend::Create(std::move(prefs), options);
}

}  // namespace platform::sdl
