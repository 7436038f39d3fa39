/*
 * Fills one table of SDL_mixer function pointers, either by looking each name up in a library
 * opened at run time or from the functions linked into the program. Get keeps that table and the
 * reason for a failure, and the deleters go through it to free chunks and music.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

namespace platform::sdl {

namespace {
#if FOURFALL_MIXER_AT_RUN_TIME
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& problem) {
    // Kept as long as the table, because Open runs only once: a failed attempt is not repeated,
    // and later calls still get its reason.
    static std::string why;
#if FOURFALL_MIXER_AT_RUN_TIME
    static const std::unique_ptr<MixerLibrary> library = Open(kMixerFile, why);
#else
    static const std::unique_ptr<MixerLibrary> library = [] {
        auto linked = std::make_unique<MixerLibrary>();
#define FOURFALL_MIXER_LINK(name) linked->name = &::name;
        FOURFALL_MIXER_FUNCTIONS(FOURFALL_MIXER_LINK)
#undef FOURFALL_MIXER_LINK
        return linked;
    }();
#endif
    problem = why;
    return library.get();
}

std::unique_ptr<MixerLibrary> MixerLibrary::Open(const char* file, std::string& problem) {
    void* object = SDL_LoadObject(file);
    if (!object) {
        problem = std::string(file) + " cannot be opened (" + SDL_GetError() + ")";
        return nullptr;
    }
    auto library = std::make_unique<MixerLibrary>();
    const char* missing = nullptr;
// Tries the whole list but keeps the first name not found, which is the one the message gives.
#define FOURFALL_MIXER_FIND(name)                                                         \
    library->name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(object, #name)); \
    if (!library->name && !missing) {                                                     \
        missing = #name;                                                                  \
    }
    FOURFALL_MIXER_FUNCTIONS(FOURFALL_MIXER_FIND)
#undef FOURFALL_MIXER_FIND
    if (missing) {
        problem = std::string(file) + " has no " + missing;
        // The table filled so far is dropped with the library, so no pointer into it gets out.
        SDL_UnloadObject(object);
        return nullptr;
    }
    problem.clear();
    return library;
}

void MixerDeleter::operator()(Mix_Chunk* chunk) const {
    std::string ignored;
    MixerLibrary::Get(ignored)->Mix_FreeChunk(chunk);
}

void MixerDeleter::operator()(Mix_Music* music) const {
    std::string ignored;
    MixerLibrary::Get(ignored)->Mix_FreeMusic(music);
}

}  // namespace platform::sdl
