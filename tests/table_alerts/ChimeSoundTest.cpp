// The synthesised chimes: as long as their tones say, loud, starting and
// ending on silence, each tone at its pitch as counted from the samples, and
// the two chimes told apart by the way their pitch goes.
#include "ChimeSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kRates[] = {22050, kChimeSampleRate, 48000};
constexpr TChime kChimes[] = {TChime::BetPositive, TChime::CutCard};

// The pitch of a run of samples from its sign changes: two per period.
double MeasuredHertz(const std::vector<int16_t>& samples, size_t from, size_t to, int32_t rate)
{
    int32_t changes = 0;
    int16_t last = 0;
    for (size_t i = from; i < to; ++i) {
        if (samples[i] == 0)
            continue;
        if (last != 0 && (samples[i] > 0) != (last > 0))
            ++changes;
        last = samples[i];
    }
    return changes / 2.0 / (static_cast<double>(to - from) / rate);
}

TEST(ChimeSoundTest, AsLongAsItsTonesAndShort)
{
    for (const TChime chime : kChimes) {
        double seconds = 0;
        for (const TChimeTone& tone : ChimeTones(chime))
            seconds += tone.Seconds;
        EXPECT_GE(ChimeTones(chime).size(), 2U);
        // Short: heard, then gone before the next card is called.
        EXPECT_GT(seconds, 0.15);
        EXPECT_LT(seconds, 1.0);
        for (const int32_t rate : kRates) {
            const std::vector<int16_t> samples = ChimeSamples(chime, rate);
            EXPECT_NEAR(static_cast<double>(samples.size()), seconds * rate,
                        static_cast<double>(ChimeTones(chime).size()));
        }
    }
}

TEST(ChimeSoundTest, EachToneLoudAtItsPitchAndDyingAway)
{
    for (const TChime chime : kChimes) {
        for (const int32_t rate : kRates) {
            SCOPED_TRACE(rate);
            const std::vector<int16_t> samples = ChimeSamples(chime, rate);
            size_t from = 0;
            for (const TChimeTone& tone : ChimeTones(chime)) {
                const size_t to = from + static_cast<size_t>(ToneSamples(tone, rate));
                ASSERT_LE(to, samples.size());
                int32_t peak = 0;
                for (size_t i = from; i < to; ++i)
                    peak = std::max(peak, std::abs(static_cast<int32_t>(samples[i])));
                EXPECT_GT(peak, 32767 / 3) << "loud enough to hear";
                EXPECT_LT(std::abs(static_cast<int32_t>(samples[from])), peak / 20)
                    << "starts on silence";
                // The last tenth of the tone is far below its start.
                int32_t tail = 0;
                for (size_t i = to - (to - from) / 10; i < to; ++i)
                    tail = std::max(tail, std::abs(static_cast<int32_t>(samples[i])));
                EXPECT_LT(tail, peak / 10) << "dies away";
                EXPECT_NEAR(MeasuredHertz(samples, from, to, rate), tone.Hertz, tone.Hertz * 0.02);
                from = to;
            }
            EXPECT_EQ(from, samples.size());
        }
    }
}

TEST(ChimeSoundTest, PositiveRisesAndCutCardFalls)
{
    const auto pitches = [](TChime chime) {
        const std::vector<int16_t> samples = ChimeSamples(chime, kChimeSampleRate);
        std::vector<double> hertz;
        size_t from = 0;
        for (const TChimeTone& tone : ChimeTones(chime)) {
            const size_t to = from + static_cast<size_t>(ToneSamples(tone, kChimeSampleRate));
            hertz.push_back(MeasuredHertz(samples, from, to, kChimeSampleRate));
            from = to;
        }
        return hertz;
    };
    const std::vector<double> positive = pitches(TChime::BetPositive);
    const std::vector<double> cut = pitches(TChime::CutCard);
    EXPECT_TRUE(std::ranges::is_sorted(positive));
    EXPECT_TRUE(std::ranges::is_sorted(cut, std::greater<>()));
    EXPECT_GT(positive.front(), cut.back());
    EXPECT_NE(ChimeSamples(TChime::BetPositive, kChimeSampleRate),
              ChimeSamples(TChime::CutCard, kChimeSampleRate));
}

} // namespace
