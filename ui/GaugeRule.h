// ui/GaugeRule.h — how far the gauge stands while the table is walked.
//
// The tally reports every entry it has done; the gauge follows the fraction of
// the table done but climbs by at most one percent per entry, so each raise is
// one cheap repaint and the last percent arrives shortly before the end.
#pragma once

#include <cstdint>

inline constexpr int32_t kGaugeMax = 100;

// The gauge's progress after entry i of a table whose last index is last,
// given its progress before that entry.
[[nodiscard]] constexpr int32_t NextGaugeProgress(int32_t progress, int32_t i, int32_t last)
{
    if (progress < kGaugeMax && int64_t{progress} * last < int64_t{kGaugeMax} * i)
        return progress + 1;
    return progress;
}
