/*
 * Decodes the game's sound files with vorbisfile and holds them against the clip table compiled
 * into the platform code. ReadOgg turns one file into a Clip of 16-bit samples; the first test
 * runs it over kAudioClips and checks channels, rate, length and loudness, the second looks at the
 * sample values where one clip ends and another wraps around.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AudioClips.h"

namespace {

struct Clip {
    int channels = 0;
    long sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Decodes one of the generated Ogg Vorbis files.
Clip ReadOgg(const std::string& name) {
    const std::string path = std::string(FOURFALL_DEFAULT_ASSETS) + "/sounds/" + name;
    Clip clip;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << path << " is not an Ogg Vorbis file";
        return clip;
    }
    const vorbis_info* info = ov_info(&file, -1);
    clip.channels = info->channels;
    clip.sampleRate = info->rate;
    char buffer[8192];
    int section = 0;
    // ov_read counts in bytes, hence read / 2 samples. Zero at the end and a negative error both
    // stop the loop, so a damaged stream gives a clip that is too short.
    for (long read; (read = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
        clip.samples.insert(clip.samples.end(), samples, samples + read / 2);
    }
    ov_clear(&file);
    return clip;
}

TEST(SoundFiles, AreMonoAndAsLongAsTheGameExpects) {
    for (const platform::AudioClip& clip : platform::kAudioClips) {
        Clip sound = ReadOgg(std::string(clip.name) + ".ogg");
        EXPECT_EQ(sound.channels, 1) << clip.name;
        EXPECT_TRUE(sound.sampleRate == 44100 || sound.sampleRate == 22050) << clip.name;
        // A file that did not open leaves the rate at 0, which the next line would divide by.
        ASSERT_GT(sound.sampleRate, 0) << clip.name;
        const double seconds = static_cast<double>(sound.samples.size()) / sound.sampleRate;
        // One sample of tolerance: about 23 microseconds at 44100 Hz.
        EXPECT_NEAR(seconds, clip.seconds, 1.0 / sound.sampleRate) << clip.name;
        int loudest = 0;
        for (std::int16_t sample : sound.samples) {
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(loudest, 32767 / 4) << clip.name << " is nearly silent";
    }
    // The explosion step waits for the sound, so it must stay short.
    EXPECT_LT(platform::AudioClipLength("explosion"), 0.3f);
    EXPECT_GE(platform::AudioClipLength("music"), 30.0f);
}

TEST(SoundFiles, ExplosionEndsSilentAndMusicLoopsWithoutAClick) {
    // Within what the compression leaves of a sample.
    Clip explosion = ReadOgg("explosion.ogg");
    ASSERT_FALSE(explosion.samples.empty());
    EXPECT_LT(std::abs(explosion.samples.back()), 32767 / 100);

    Clip music = ReadOgg("music.ogg");
    ASSERT_GT(music.samples.size(), 1u);
    // The loop plays the first sample right after the last; a step of up to 982 passes.
    const int join = std::abs(music.samples.back() - music.samples.front());
    EXPECT_LT(join, 32767 * 3 / 100);
}

}  // namespace
