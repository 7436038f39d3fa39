#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using platform::sdl::SdlAssetReader;
using platform::sdl::SdlAudio;

// A folder whose explosion is not Ogg Vorbis and whose music is cut in the middle of its sound.
std::string DamagedClips() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / "fourfall-damaged-clips";
    fs::create_directories(folder / "sounds");
    std::ofstream(folder / "sounds/explosion.ogg") << "this is no sound at all";
    std::ifstream music(platform::Assets::DefaultFolder() + "/sounds/music.ogg", std::ios::binary);
    std::ostringstream bytes;
    bytes << music.rdbuf();
    std::ofstream(folder / "sounds/music.ogg", std::ios::binary)
        << bytes.str().substr(0, bytes.str().size() * 3 / 5);
    return folder;
}

// With the clips that ship, with none and with damaged ones: the game's view of playback is the
// same, and what is silent is said once, each file with its reason.
TEST(SdlAudio, ClipsPlayForTheirLengthWithOrWithoutTheirFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Folder {
        const char* name;
        std::string path;
        std::vector<std::string> reasons;  // in the warning
    };
    const Folder folders[] = {
        {"shipped clips", platform::Assets::DefaultFolder(), {}},
        {"no clips", "/nonexistent", {"sounds/explosion.ogg", "sounds/music.ogg"}},
        {"damaged clips",
         DamagedClips(),
         {"sounds/explosion.ogg is not a sound that can be read: it is not an Ogg stream",
          "sounds/music.ogg is cut short: it lasts "}},
    };
    for (const auto& [name, folder, reasons] : folders) {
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

        std::vector<std::string> warnings;
        for (const auto& line : log.lines()) {
            if (line.level == platform::LogLevel::Warning) {
                warnings.push_back(line.text);
            }
        }
        ASSERT_EQ(warnings.size(), audio.audible() && reasons.empty() ? 0u : 1u)
            << "silence is reported once";
        for (const std::string& reason : audio.audible() ? reasons : std::vector<std::string>{}) {
            EXPECT_NE(warnings[0].find(reason), std::string::npos) << warnings[0];
        }
    }
}

// The device opens after the first picture: music the game started before that plays from then on,
// unless the game paused it meanwhile.
TEST(SdlAudio, MusicStartedBeforeTheDeviceOpensPlaysOnceItIs) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const bool pausedMeanwhile : {false, true}) {
        SCOPED_TRACE(pausedMeanwhile ? "paused meanwhile" : "playing");
        SdlAssetReader assets(platform::Assets::DefaultFolder());
        SdlAudio audio(assets);
        const int music = audio.Play("music", true);
        ASSERT_GE(music, 0);
        EXPECT_TRUE(audio.IsPlaying(music));
        if (pausedMeanwhile) {
            audio.Pause(music);
        }
        audio.Open();
        ASSERT_TRUE(audio.audible());
        EXPECT_EQ(audio.streaming(), !pausedMeanwhile);
        if (pausedMeanwhile) {
            audio.Resume(music);
            EXPECT_TRUE(audio.streaming());
        }
        audio.Pause(music);
        EXPECT_FALSE(audio.streaming());
        audio.Resume(music);
        audio.Stop(music);
        EXPECT_FALSE(audio.streaming());
    }
}

// A device that mixes silence still costs a phone's battery: it runs while a clip sounds, and
// rests when the last one has been mixed, is paused or is stopped.
TEST(SdlAudio, TheDeviceRunsOnlyWhileSomethingSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAssetReader assets(platform::Assets::DefaultFolder());
    SdlAudio audio(assets);
    audio.Open();
    ASSERT_TRUE(audio.audible());
    EXPECT_FALSE(audio.running()) << "nothing sounds yet";

    audio.Play("explosion", false);
    EXPECT_TRUE(audio.running());
    // The device mixes the clip out as it plays it; each frame looks whether it is over.
    for (int waited = 0; audio.running() && waited < 10000; waited += 10) {
        SDL_Delay(10);
        audio.Advance(0.01f);
    }
    EXPECT_FALSE(audio.running()) << "the explosion has been played out";

    const int music = audio.Play("music", true);
    EXPECT_TRUE(audio.running());
    audio.Pause(music);
    audio.Advance(0);
    EXPECT_FALSE(audio.running()) << "the music is paused";
    audio.Resume(music);
    EXPECT_TRUE(audio.running());
    audio.Stop(music);
    audio.Advance(0);
    EXPECT_FALSE(audio.running()) << "the music is stopped";
}

}  // namespace
