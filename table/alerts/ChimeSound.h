// table/alerts/ChimeSound.h — the chimes korvalo-table makes, synthesised.
//
// No sound file ships with the program: each chime is a short run of sine
// tones, each rising in 5 ms (no click) and dying away exponentially, made
// here as 16-bit signed mono PCM. A bet turning positive rises (A5 then E6);
// the cut card falls, lower and longer (E5 then A4), so the two are told
// apart without looking.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum class TChime : int8_t
{
    BetPositive,
    CutCard,
};

struct TChimeTone
{
    double Hertz = 0;
    double Seconds = 0;
};

inline constexpr int32_t kChimeSampleRate = 44100;

// The tones of a chime, in the order they sound.
[[nodiscard]] std::span<const TChimeTone> ChimeTones(TChime chime);
// Samples a tone takes at a rate: its length rounded to whole samples.
[[nodiscard]] int64_t ToneSamples(const TChimeTone& tone, int32_t sampleRate);
// The chime at a rate, every tone after the other.
[[nodiscard]] std::vector<int16_t> ChimeSamples(TChime chime, int32_t sampleRate);
