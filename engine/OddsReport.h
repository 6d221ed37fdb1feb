// engine/OddsReport.h — the nine result lines for one tally.
//
// Lines 1 to 4 are the exact counts; lines 5 to 9 are ratios of them, each the
// exact fraction of whole numbers it is (1.95 taken as 195/100), written with
// four decimals rounded once, correctly, an exact half away from zero. Each line reaches the sink before
// the next is computed, so when a ratio cannot be formed the lines before it are
// already out and the TReportError that follows says why.
#pragma once

#include "DecimalText.h"
#include "ShoeTally.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int32_t kReportLineCount = 9;

inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kZeroDivideText = "Floating point division by zero";

// A ratio that has no value: 0/0 (every coup a tie) or a non-zero count over zero.
class TReportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The five ratios of lines 5 to 9, in percent.
enum class TReportRatio
{
    BankerShare,  // B / (B + P)
    PlayerShare,  // P / (B + P)
    BankerReturn, // 1.95 B / (B + P)
    PlayerReturn, // 2 P / (B + P)
    TieReturn,    // 9 T / (B + P + T)
};

// Throws TReportError when the ratio's denominator is zero.
[[nodiscard]] long double ReportRatio(const TShoeTally& tally, TReportRatio ratio);

// The ratio in percent as Numerator / Denominator, both whole, from the counts
// alone; this is what the report writes. Throws TReportError as ReportRatio does.
struct TRatioFraction
{
    TDecimalWide Numerator;
    TDecimalWide Denominator;
};
[[nodiscard]] TRatioFraction ReportFraction(const TShoeTally& tally, TReportRatio ratio);

// The ratio as the report and the batch write it: the exact fraction with the
// given places (AppendQuotient). Throws TReportError as ReportRatio does.
void AppendReportRatio(std::string& out, const TShoeTally& tally, TReportRatio ratio,
                       int32_t decimals, std::string_view separator);

// Fixed notation with the given number of decimals, by two roundings: first to
// 18 significant digits (to nearest, ties to even), then that decimal string cut
// after the last decimal kept, halves away from zero. No grouping, and a value
// that rounds to zero prints without a minus sign. separator is one character,
// possibly several bytes of UTF-8.
// decimals is 0 to kMaxDecimals; anything else throws std::invalid_argument.
inline constexpr int32_t kMaxDecimals = 100;
[[nodiscard]] std::string FormatFixed(long double value, int32_t decimals,
                                      std::string_view separator);

// Line 1 to kReportLineCount of the report. Lines 5 to 9 may throw TReportError.
[[nodiscard]] std::string ReportLine(const TShoeTally& tally, int32_t line,
                                     std::string_view separator);

template <class Sink>
void ReportLines(const TShoeTally& tally, std::string_view separator, Sink&& sink)
{
    for (int32_t line = 1; line <= kReportLineCount; ++line)
        sink(std::string_view(ReportLine(tally, line, separator)));
}
