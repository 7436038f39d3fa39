/*
 * Mixes short hand-made clips and the shipped ones into buffers and compares the samples, with no
 * audio device involved. Clips given as samples play on numbered channels, while a VorbisClip is
 * decoded as it plays through the mixer's one stream. DecodeAll gives the whole clip at once and
 * serves as the reference for what the stream must sound like. The last test feeds VorbisClip
 * broken bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/sdl/ClipMixer.h"
#include "platform/sdl/SdlAssetReader.h"
#include "platform/sdl/VorbisClip.h"

namespace {

using platform::sdl::ClipMixer;
using platform::sdl::VorbisClip;
using Samples = ClipMixer::Samples;

// Samples are interleaved stereo, two to a frame, so 3 frames give 6 samples. The non-zero filling
// makes Silent fail on a sample the mixer did not write.
Samples Mix(ClipMixer& mixer, int frames) {
    Samples out(2 * static_cast<std::size_t>(frames), 12345);  // never left as it was
    mixer.Mix(out.data(), frames);
    return out;
}

// A file that cannot be read comes back as an empty string and its reason is dropped; the callers
// notice by the clip that does not open or by the size.
std::string ShippedClip(const std::string& name) {
    std::string problem;
    return platform::sdl::SdlAssetReader(platform::Assets::DefaultFolder())
        .Read("sounds/" + name + ".ogg", problem)
        .value_or("");
}

// Returns null after noting the failure, so callers must assert on the result before using it.
std::unique_ptr<VorbisClip> OpenShipped(const std::string& name) {
    std::string problem;
    auto clip = VorbisClip::Open(ShippedClip(name), problem);
    EXPECT_NE(clip, nullptr) << problem;
    return clip;
}

// `from` counts samples, not frames; with `from` at or past the end the answer is true.
bool Silent(const Samples& samples, std::size_t from = 0) {
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            return false;
        }
    }
    return true;
}

// Each channel's clip sounds at full volume, the channels summed and clipped to 16 bits, and
// what ends leaves silence.
TEST(ClipMixer, ClipsSumAndClipInsteadOfWrapping) {
    const Samples quiet = {1000, -1000, 2000, -2000};
    const Samples loud = {30000, -30000, 30000, -30000};
    const Samples opposite = {-30000, 30000};
    struct Case {
        const char* name;
        std::vector<const Samples*> clips;
        Samples expected;  // three frames
    };
    // The last case tells clipping the sum from clipping at each step: 30000 + 30000 - 30000 is
    // 30000, whereas clipping after the second clip would leave 32767 - 30000 = 2767. The opposite
    // clip has one frame, so the second frame is clipped again.
    const Case cases[] = {
        {"nothing plays", {}, {0, 0, 0, 0, 0, 0}},
        {"one clip", {&quiet}, {1000, -1000, 2000, -2000, 0, 0}},
        {"two clips sum", {&quiet, &quiet}, {2000, -2000, 4000, -4000, 0, 0}},
        {"two loud clips clip", {&loud, &loud}, {32767, -32768, 32767, -32768, 0, 0}},
        {"clipped after summing", {&loud, &loud, &opposite}, {30000, -30000, 32767, -32768, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipMixer mixer(22050);
        for (std::size_t channel = 0; channel < c.clips.size(); ++channel) {
            mixer.Play(static_cast<int>(channel), *c.clips[channel], false);
        }
        EXPECT_EQ(Mix(mixer, 3), c.expected);
        EXPECT_TRUE(Silent(Mix(mixer, 3)));
    }
}

TEST(ClipMixer, ChannelsPauseResumeStopAndLoop) {
    const Samples clip = {1, -1, 2, -2, 3, -3};
    ClipMixer mixer(22050);
    mixer.Play(4, clip, true);
    // The clip has three frames, so the fourth is its first again and the channel stands at the
    // second frame, which is where the mix after the resume starts.
    EXPECT_EQ(Mix(mixer, 4), (Samples{1, -1, 2, -2, 3, -3, 1, -1})) << "loops";
    mixer.Pause(4);
    EXPECT_TRUE(Silent(Mix(mixer, 2)));
    mixer.Resume(4);
    EXPECT_EQ(Mix(mixer, 2), (Samples{2, -2, 3, -3})) << "goes on where it paused";
    mixer.Play(4, clip, false);
    EXPECT_EQ(Mix(mixer, 1), (Samples{1, -1})) << "a new clip on the channel starts at its start";
    mixer.Stop(4);
    EXPECT_TRUE(Silent(Mix(mixer, 2)));
    // Channels the mixer never played are no fault.
    mixer.Pause(99);
    mixer.Resume(-1);
    mixer.Stop(99);
}

// A stream sounds as the clip decoded whole, and a looping one comes back to its start. The
// explosion is mono.
TEST(ClipMixer, StreamedClipPlaysToItsEndOrLoops) {
    auto clip = OpenShipped("explosion");
    ASSERT_NE(clip, nullptr);
    // The mixer below runs at the clip's own rate, so nothing is converted and the samples can be
    // compared exactly.
    const int rate = clip->sampleRate();
    std::string problem;
    const Samples whole = clip->DecodeAll(rate, problem);
    ASSERT_FALSE(whole.empty()) << problem;
    ASSERT_FALSE(Silent(whole));
    const int frames = static_cast<int>(whole.size() / 2);
    for (int i = 0; i < frames; ++i) {
        ASSERT_EQ(whole[2 * i], whole[2 * i + 1]) << "the mono clip sounds alike on both sides";
    }

    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        ClipMixer mixer(rate);
        // The same clip object was decoded above and is streamed more than once, so this also
        // shows that each start goes back to the clip's beginning.
        ASSERT_TRUE(mixer.PlayStream(*clip, loop, problem)) << problem;
        EXPECT_TRUE(mixer.streaming());
        // The 100 frames past the end, 200 samples, are where the two cases differ: silence, or
        // the clip's first 200 samples again.
        const Samples played = Mix(mixer, frames + 100);
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), played.begin()));
        if (loop) {
            EXPECT_TRUE(std::equal(played.begin() + whole.size(), played.end(), whole.begin()));
            EXPECT_TRUE(mixer.streaming());
        } else {
            EXPECT_TRUE(Silent(played, whole.size()));
            EXPECT_FALSE(mixer.streaming());
        }
    }

    ClipMixer mixer(rate);
    ASSERT_TRUE(mixer.PlayStream(*clip, true, problem));
    mixer.PauseStream(true);
    EXPECT_FALSE(mixer.streaming());
    // These 100 frames pass while paused and must not move the stream on: the next mix starts at
    // sample 0 of the clip.
    EXPECT_TRUE(Silent(Mix(mixer, 100)));
    mixer.PauseStream(false);
    EXPECT_EQ(Mix(mixer, 100), Samples(whole.begin(), whole.begin() + 200)) << "from where it was";
    mixer.StopStream();
    EXPECT_FALSE(mixer.streaming());
    EXPECT_TRUE(Silent(Mix(mixer, 100)));
}

// A clip at another rate than the mixer's is converted: a clip at twice the rate lasts half as
// many frames, and the shipped music streams at the mixer's rate as it is.
TEST(ClipMixer, ClipsAtAnotherRateAreConverted) {
    auto explosion = OpenShipped("explosion");
    ASSERT_NE(explosion, nullptr);
    ASSERT_EQ(explosion->sampleRate(), 44100);
    std::string problem;
    const std::size_t frames = explosion->DecodeAll(44100, problem).size() / 2;
    const Samples converted = explosion->DecodeAll(22050, problem);
    // One frame of slack leaves room for rounding at the end of the conversion.
    EXPECT_NEAR(static_cast<double>(converted.size() / 2), frames / 2.0, 1);
    EXPECT_FALSE(Silent(converted));

    ClipMixer mixer(22050);
    ASSERT_TRUE(mixer.PlayStream(*explosion, false, problem)) << problem;
    const Samples played = Mix(mixer, static_cast<int>(frames));
    EXPECT_FALSE(Silent(played));
    // At half the rate the clip fills about frames / 2 frames, which is `frames` samples. The
    // slack is 4410 samples, a tenth of a second: a clip of 11025 frames must be silent from
    // sample 15435 of 22050.
    EXPECT_TRUE(Silent(played, frames + 2 * 22050 / 10)) << "ends after about half its frames";
    EXPECT_FALSE(mixer.streaming());

    auto music = OpenShipped("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sampleRate(), 22050);
}

// Bytes that are not a whole clip are refused with a reason, and nothing is played from them.
TEST(VorbisClip, DamagedClipsAreRefusedWithAReason) {
    const std::string shipped = ShippedClip("explosion");
    ASSERT_GT(shipped.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", "", "not an Ogg"},
        {"not Ogg", "RIFF....WAVEfmt this is a different sound format entirely", "not an Ogg"},
        {"cut in its headers", shipped.substr(0, 100), "cut short"},
        {"cut in its set-up", shipped.substr(0, shipped.size() / 2), "damaged"},
        {"garbage after the Ogg header", shipped.substr(0, 40) + std::string(4000, 'x'),
         "decoder error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        auto clip = VorbisClip::Open(c.bytes, problem);
        // Damage may show on opening or only on decoding; both write their reason to `problem`,
        // and decoding must then give no samples at all.
        if (clip) {
            EXPECT_TRUE(clip->DecodeAll(22050, problem).empty());
        }
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
    }
}

}  // namespace
