#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AudioClips.h"

namespace {

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

// Reads a WAV file of the shape the sound generator writes: RIFF, a format chunk, a data chunk.
Wav ReadWav(const std::string& name) {
    std::ifstream file(std::string(FOURFALL_DEFAULT_ASSETS) + "/sounds/" + name, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    Wav wav;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") ||
        bytes.compare(36, 4, "data") != 0 || Little(bytes, 20, 2) != 1) {
        ADD_FAILURE() << name << " is not a PCM WAV file";
        return wav;
    }
    wav.channels = static_cast<int>(Little(bytes, 22, 2));
    wav.sampleRate = static_cast<int>(Little(bytes, 24, 4));
    wav.bits = static_cast<int>(Little(bytes, 34, 2));
    const std::uint32_t dataBytes = Little(bytes, 40, 4);
    EXPECT_EQ(dataBytes, bytes.size() - 44) << name;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
    }
    return wav;
}

TEST(SoundFiles, AreMonoSixteenBitAndAsLongAsTheGameExpects) {
    for (const platform::AudioClip& clip : platform::kAudioClips) {
        Wav wav = ReadWav(std::string(clip.name) + ".wav");
        EXPECT_EQ(wav.channels, 1) << clip.name;
        EXPECT_EQ(wav.bits, 16) << clip.name;
        EXPECT_TRUE(wav.sampleRate == 44100 || wav.sampleRate == 22050) << clip.name;
        ASSERT_GT(wav.sampleRate, 0) << clip.name;
        const double seconds = static_cast<double>(wav.samples.size()) / wav.sampleRate;
        EXPECT_NEAR(seconds, clip.seconds, 1.0 / wav.sampleRate) << clip.name;
        int loudest = 0;
        for (std::int16_t sample : wav.samples) {
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(loudest, 32767 / 4) << clip.name << " is nearly silent";
    }
    // The explosion step waits for the sound, so it must stay short.
    EXPECT_LT(platform::AudioClipLength("explosion"), 0.3f);
    EXPECT_GE(platform::AudioClipLength("music"), 30.0f);
}

TEST(SoundFiles, ExplosionEndsSilentAndMusicLoopsWithoutAClick) {
    Wav explosion = ReadWav("explosion.wav");
    ASSERT_FALSE(explosion.samples.empty());
    EXPECT_EQ(explosion.samples.back(), 0);

    Wav music = ReadWav("music.wav");
    ASSERT_GT(music.samples.size(), 1u);
    const int join = std::abs(music.samples.back() - music.samples.front());
    EXPECT_LT(join, 32767 * 3 / 100);
}

}  // namespace
