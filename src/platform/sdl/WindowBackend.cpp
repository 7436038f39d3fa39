#include "platform/sdl/WindowBackend.h"

#include "platform/sdl/SdlBackend.h"

namespace platform::sdl {

std::unique_ptr<Backend> CreateWindowBackend(std::unique_ptr<PreferenceStore> prefs) {
    return SdlBackend::Create(std::move(prefs), {});
}

}  // namespace platform::sdl
