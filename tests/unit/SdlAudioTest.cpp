#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using platform::sdl::MixerLibrary;
using platform::sdl::SdlAssetReader;
using platform::sdl::SdlAudio;

// With the clips that ship, and with none: the game's view of playback is the same.
TEST(SdlAudio, ClipsPlayForTheirLengthWithOrWithoutTheirFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::pair<const char*, std::string> folders[] = {
        {"shipped clips", platform::Assets::DefaultFolder()},
        {"no clips", "/nonexistent"},
    };
    for (const auto& [name, folder] : folders) {
        SCOPED_TRACE(name);
        platform::LogCapture log;
        SdlAssetReader assets(folder);
        SdlAudio audio(assets);
        audio.Open();

        const int explosion = audio.Play("explosion", false);
        const int music = audio.Play("music", true);
        ASSERT_GE(explosion, 0);
        ASSERT_GE(music, 0);
        EXPECT_EQ(audio.Play("no such clip", false), -1);
        EXPECT_TRUE(audio.IsPlaying(explosion));
        audio.Advance(0.2f);
        EXPECT_TRUE(audio.IsPlaying(explosion));
        audio.Advance(0.1f);
        EXPECT_FALSE(audio.IsPlaying(explosion)) << "0.25 s long";

        audio.Pause(music);
        EXPECT_FALSE(audio.IsPlaying(music));
        audio.Advance(100);
        audio.Resume(music);
        EXPECT_TRUE(audio.IsPlaying(music)) << "loops";
        audio.Stop(music);
        EXPECT_FALSE(audio.IsPlaying(music));

        int warnings = 0;
        for (const auto& line : log.lines()) {
            warnings += line.level == platform::LogLevel::Warning;
        }
        EXPECT_EQ(warnings, audio.audible() && folder == folders[0].second ? 0 : 1)
            << "silence is reported once";
    }
}

// The device opens after the first picture: music the game started before that plays from then on.
TEST(SdlAudio, MusicStartedBeforeTheDeviceOpensPlaysOnceItIs) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAssetReader assets(platform::Assets::DefaultFolder());
    SdlAudio audio(assets);
    const int music = audio.Play("music", true);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Open();
    ASSERT_TRUE(audio.audible());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.Pause(music);
    EXPECT_EQ(Mix_PausedMusic(), 1);
}

// A system without SDL_mixer, or with a library that is not it, leaves the game silent, saying why.
TEST(MixerLibrary, ALibraryThatIsMissingOrIsNotTheMixerIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"libfourfall-no-such-mixer.so.0", "cannot be opened"},
        {"libSDL2-2.0.so.0", "has no Mix_Init"},
    };
    for (const auto& [file, why] : cases) {
        std::string problem;
        EXPECT_EQ(MixerLibrary::Open(file, problem), nullptr) << file;
        EXPECT_NE(problem.find(why), std::string::npos) << problem;
    }
    std::string problem;
    ASSERT_NE(MixerLibrary::Get(problem), nullptr) << problem;
    EXPECT_TRUE(problem.empty());
}

}  // namespace
