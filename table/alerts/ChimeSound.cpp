#include "ChimeSound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr std::array kPositiveTones = {TChimeTone{880.0, 0.12}, TChimeTone{1318.51, 0.20}};
constexpr std::array kCutCardTones = {TChimeTone{659.26, 0.22}, TChimeTone{440.0, 0.34}};

// Loud enough to hear over a stream, with room left for the rise.
constexpr double kPeak = 0.6 * 32767;
constexpr double kAttackSeconds = 0.005;

} // namespace

std::span<const TChimeTone> ChimeTones(TChime chime)
{
    switch (chime) {
    case TChime::BetPositive:
        return kPositiveTones;
    case TChime::CutCard:
        break;
    }
    return kCutCardTones;
}

int64_t ToneSamples(const TChimeTone& tone, int32_t sampleRate)
{
    return std::llround(tone.Seconds * sampleRate);
}

std::vector<int16_t> ChimeSamples(TChime chime, int32_t sampleRate)
{
    std::vector<int16_t> samples;
    for (const TChimeTone& tone : ChimeTones(chime)) {
        const int64_t count = ToneSamples(tone, sampleRate);
        const double attack = kAttackSeconds * sampleRate;
        // Down to about 1/1000 of the peak by the tone's end, so the next one
        // starts on silence rather than a step.
        const double decay = std::log(1000.0) / static_cast<double>(count);
        for (int64_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i);
            const double envelope = std::min(1.0, t / attack) * std::exp(-decay * t);
            const double wave = std::sin(2 * std::numbers::pi * tone.Hertz * t / sampleRate);
            samples.push_back(static_cast<int16_t>(std::lround(kPeak * envelope * wave)));
        }
    }
    return samples;
}
