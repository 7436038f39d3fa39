#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace platform::sdl {

// The SDL_mixer functions the sound uses.
// clang-format off
#define FOURFALL_MIXER_FUNCTIONS(X) \
    X(Mix_Init) \
    X(Mix_Quit) \
    X(Mix_OpenAudio) \
    X(Mix_CloseAudio) \
    X(Mix_AllocateChannels) \
    X(Mix_LoadWAV_RW) \
    X(Mix_LoadMUS_RW) \
    X(Mix_FreeChunk) \
    X(Mix_FreeMusic) \
    X(Mix_PlayChannelTimed) \
    X(Mix_PlayMusic) \
    X(Mix_HaltChannel) \
    X(Mix_HaltMusic) \
    X(Mix_Pause) \
    X(Mix_Resume) \
    X(Mix_PauseMusic) \
    X(Mix_ResumeMusic)
// clang-format on

// SDL_mixer, reached through these pointers. A desktop build opens the library when the sound
// opens, after the first picture: it brings some thirty libraries of codecs and synthesizers with
// it, whose loading would hold up the first frame by milliseconds. Builds that link it (the
// browser, Android) point at the same functions directly.
struct MixerLibrary {
#define FOURFALL_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    FOURFALL_MIXER_FUNCTIONS(FOURFALL_MIXER_POINTER)
#undef FOURFALL_MIXER_POINTER

    // The game's SDL_mixer, opened on the first call; null, with `problem` saying why, when it
    // cannot be had.
    static const MixerLibrary* Get(std::string& problem);
    // The library of that file name; null, with `problem` saying why, when it cannot be opened or
    // lacks one of the functions. Left open for the rest of the run.
    static std::unique_ptr<MixerLibrary> Open(const char* file, std::string& problem);
};

// Owning handles for SDL_mixer's objects, which only exist once the library is there.
struct MixerDeleter {
    void operator()(Mix_Chunk* chunk) const;
    void operator()(Mix_Music* music) const;
};
using ChunkHandle = std::unique_ptr<Mix_Chunk, MixerDeleter>;
using MusicHandle = std::unique_ptr<Mix_Music, MixerDeleter>;

}  // namespace platform::sdl
