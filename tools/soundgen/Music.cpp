#include <cmath>
#include <functional>
#include <memory>

#include "Synth.h"
#include "platform/AudioClips.h"

namespace soundgen {

namespace {

constexpr int kRate = 22050;
constexpr float kBeat = 0.5f;  // 120 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr float kBar = kBeat * kBeatsPerBar;

struct Chord {
    int bass;
    int notes[3];
};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {53, 57, 60}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kEm{40, {52, 55, 59}};

// Sixteen bars: the theme twice, a bridge, and a turn that leads back into the first bar.
constexpr const Chord* kProgression[] = {&kAm, &kF, &kC,  &kG,  &kAm, &kF, &kC, &kG,
                                         &kF,  &kG, &kEm, &kAm, &kF,  &kG, &kC, &kG};
constexpr int kCycleBars = std::size(kProgression);

struct Note {
    float beat;  // from the start of the sixteen bars
    int midi;
    float beats;
};
// The tune, heard over the second half of the theme and from the bridge on.
constexpr Note kMelody[] = {
    // bar 5
    {16, 76, 1},
    {17, 74, 0.5f},
    {17.5f, 72, 0.5f},
    {18, 69, 1},
    {19, 72, 1},
    // bar 6
    {20, 72, 1},
    {21, 69, 0.5f},
    {21.5f, 72, 0.5f},
    {22, 77, 1.5f},
    {23.5f, 76, 0.5f},
    // bar 7
    {24, 76, 1},
    {25, 79, 1},
    {26, 76, 0.5f},
    {26.5f, 74, 0.5f},
    {27, 72, 1},
    // bar 8
    {28, 74, 1.5f},
    {29.5f, 71, 0.5f},
    {30, 67, 2},
    // bars 9 to 12, the bridge
    {32, 69, 2},
    {34, 72, 2},
    {36, 71, 2},
    {38, 74, 2},
    {40, 67, 2},
    {42, 71, 2},
    {44, 72, 1.5f},
    {45.5f, 71, 0.5f},
    {46, 69, 2},
    // bar 13
    {48, 69, 0.5f},
    {48.5f, 72, 0.5f},
    {49, 77, 1},
    {50, 76, 1},
    {51, 72, 1},
    // bar 14
    {52, 74, 1},
    {53, 71, 1},
    {54, 67, 1},
    {55, 74, 1},
    // bar 15
    {56, 76, 1.5f},
    {57.5f, 74, 0.5f},
    {58, 72, 1},
    {59, 67, 1},
    // bar 16
    {60, 71, 1},
    {61, 74, 1},
    {62, 79, 2},
};

// A mix whose end runs on into its start: a sound that lasts past the end of the loop is
// heard at its beginning, so the loop joins without a seam.
class LoopMix {
public:
    explicit LoopMix(std::size_t samples) : mix_(samples) {}

    // Adds `voice(t)` for `seconds` from `start` seconds on.
    void Add(float start, float seconds, const std::function<float(float)>& voice) {
        const auto first = static_cast<std::size_t>(std::lround(start * kRate));
        const auto count = static_cast<std::size_t>(seconds * kRate);
        for (std::size_t i = 0; i < count; ++i) {
            mix_[(first + i) % mix_.size()] += voice(static_cast<float>(i) / kRate);
        }
    }

    const std::vector<float>& samples() const { return mix_; }

private:
    std::vector<float> mix_;
};

// Rises in `attack` seconds, holds for `hold` seconds, then dies away with time constant
// `release`.
float Envelope(float t, float attack, float hold, float release) {
    float rise = std::min(1.0f, t / attack);
    return t < hold ? rise : rise * std::exp(-(t - hold) / release);
}

void AddBass(LoopMix& mix, float start, int midi, float beats) {
    const float hz = MidiToHz(static_cast<float>(midi));
    const float hold = beats * kBeat * 0.8f;
    mix.Add(start, hold + 0.3f, [=](float t) {
        float phase = kTau * hz * t;
        float tone = std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
        return 0.22f * std::tanh(1.4f * tone) * Envelope(t, 0.006f, hold, 0.05f) *
               (0.75f + 0.25f * std::exp(-t / 0.15f));
    });
}

void AddPad(LoopMix& mix, float start, const Chord& chord) {
    for (int midi : chord.notes) {
        const float hz = MidiToHz(static_cast<float>(midi));
        mix.Add(start, kBar + 1.2f, [=](float t) {
            float tone = 0;
            // Two slightly detuned voices give the pad its slow shimmer.
            for (float detune : {0.997f, 1.003f}) {
                float phase = kTau * hz * detune * t;
                tone += std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.08f * std::sin(3 * phase);
            }
            return 0.028f * tone * Envelope(t, 0.35f, kBar - 0.1f, 0.3f);
        });
    }
}

void AddArpeggio(LoopMix& mix, float barStart, const Chord& chord) {
    // Up and down the chord an octave higher, in sixteenths.
    constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 1};
    for (int step = 0; step < 16; ++step) {
        int index = kPattern[step];
        int midi = (index == 3 ? chord.notes[0] + 12 : chord.notes[index]) + 12;
        const float hz = MidiToHz(static_cast<float>(midi));
        const float accent = step % 4 == 0 ? 1.0f : 0.7f;
        mix.Add(barStart + step * kBeat / 4, 0.5f, [=](float t) {
            // A soft bell: the modulation fades quickly, leaving a pure tone.
            float bell =
                std::sin(kTau * hz * t + 1.2f * std::exp(-t / 0.04f) * std::sin(kTau * 2 * hz * t));
            return 0.05f * accent * bell * Envelope(t, 0.002f, 0, 0.09f);
        });
    }
}

void AddLead(LoopMix& mix, float start, int midi, float beats) {
    const float hz = MidiToHz(static_cast<float>(midi));
    const float hold = beats * kBeat * 0.9f;
    mix.Add(start, hold + 0.5f, [=](float t) {
        float vibrato = 0.004f * std::min(1.0f, t / 0.3f) * std::sin(kTau * 5.5f * t);
        float phase = kTau * hz * t * (1 + vibrato);
        float tone = std::sin(phase) + 0.2f * std::sin(2 * phase) + 0.05f * std::sin(3 * phase);
        return 0.11f * tone * Envelope(t, 0.015f, hold, 0.09f);
    });
}

void AddDrums(LoopMix& mix, float barStart, Noise& noise) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        float at = barStart + beat * kBeat;
        if (beat % 2 == 0) {
            mix.Add(at, 0.4f, [](float t) {
                // The phase of a falling pitch: the integral of 50 + 100 e^(-t/0.04) Hz.
                float phase = kTau * (50 * t + 100 * 0.04f * (1 - std::exp(-t / 0.04f)));
                return 0.42f * std::sin(phase) * Envelope(t, 0.002f, 0, 0.12f);
            });
        } else {
            auto snare = std::make_shared<LowPass>();
            mix.Add(at, 0.3f, [&noise, snare](float t) {
                float hiss = snare->Step(noise.Next(), 4500, kRate);
                float tone = std::sin(kTau * 190 * t) * std::exp(-t / 0.04f);
                return (0.16f * hiss + 0.08f * tone) * Envelope(t, 0.001f, 0, 0.07f);
            });
        }
        // A closed hat on every off-beat.
        auto dull = std::make_shared<LowPass>();
        mix.Add(at + kBeat / 2, 0.12f, [&noise, dull](float t) {
            float white = noise.Next();
            float high = white - dull->Step(white, 6000, kRate);
            return 0.07f * high * Envelope(t, 0.001f, 0, 0.018f);
        });
    }
}

}  // namespace

Sound SynthesizeMusic() {
    const float length = platform::AudioClipLength("music");
    const int bars = static_cast<int>(std::lround(length / kBar));
    LoopMix mix(static_cast<std::size_t>(std::lround(length * kRate)));
    Noise noise(0xbea7);
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = *kProgression[bar % kCycleBars];
        const float start = bar * kBar;
        AddPad(mix, start, chord);
        AddArpeggio(mix, start, chord);
        AddDrums(mix, start, noise);
        // Root on the beat, a push before the third beat, the octave to close the bar.
        AddBass(mix, start, chord.bass, 1.5f);
        AddBass(mix, start + 1.5f * kBeat, chord.bass, 0.5f);
        AddBass(mix, start + 2 * kBeat, chord.bass, 1);
        AddBass(mix, start + 3 * kBeat, chord.bass + 12, 0.5f);
        AddBass(mix, start + 3.5f * kBeat, chord.bass + 7, 0.5f);
    }
    for (int cycle = 0; cycle * kCycleBars < bars; ++cycle) {
        for (const Note& note : kMelody) {
            float start = (cycle * kCycleBars * kBeatsPerBar + note.beat) * kBeat;
            if (start < length) {
                AddLead(mix, start, note.midi, note.beats);
            }
        }
    }
    return ToSound(mix.samples(), kRate, 0.8f);
}

}  // namespace soundgen
