/*
 * Turns the counts of a tally into lines of text. A ratio line goes from ReportLine through
 * AppendReportRatio to ReportFraction, which forms a whole numerator and denominator, and
 * AppendQuotient then writes the digits, so no floating-point value enters that path. ReportRatio
 * and FormatFixed are the long double counterparts: one computes a percentage, the other rounds a
 * value in decimal text. Both ways of forming a ratio refuse a zero denominator with the same two
 * error texts.
 */
#include "OddsReport.h"

#include <charconv>
#include <cmath>

namespace {

// Wide enough that 9 T and B + P + T are exact for any int64 inputs; their
// conversion to long double is then exact wherever the value fits in 64 bits.
__extension__ using TWide = __int128;

// The nearest long double to 1.95, the amount a winning Banker bet returns.
constexpr long double kBankerPays = 1.95L;
constexpr float kPercent = 100.0f;

long double Divide(long double numerator, long double denominator)
{
    // Tested before dividing, so that 0/0 and a non-zero count over zero end in different errors
    // and not in a NaN or an infinity.
    if (denominator == 0)
        throw TReportError(numerator == 0 ? kInvalidOperationText : kZeroDivideText);
    return numerator / denominator;
}

long double Percent(long double numerator, TWide denominator)
{
    // The quotient is rounded to long double before the multiplication by 100 rounds again, so
    // swapping the two steps can change the last bits.
    return Divide(numerator, static_cast<long double>(denominator)) * kPercent;
}

// Adds one in the last place of a string of decimal digits; "999" becomes "1000".
void IncrementDigits(std::string& digits)
{
    // The carry runs from the last digit leftwards and stops at the first digit below 9: "199"
    // becomes "200". An empty string gets "1", which CutAndRound relies on when it keeps no
    // digits.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The first `keep` digits, rounded half away from zero on the digit after them.
std::string CutAndRound(const std::string& digits, int keep)
{
    // Even the first digit lies beyond the rounding place, so the value is under a tenth of the
    // last unit kept and cannot round up.
    if (keep < 0)
        return std::string(1, '0');
    if (static_cast<size_t>(keep) >= digits.size())
        return digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    // With keep 0, the digits of 0.75 at no decimals leave an empty string, and the 7 turns it
    // into "1".
    if (digits[static_cast<size_t>(keep)] >= '5')
        IncrementDigits(kept);
    return kept.empty() ? std::string(1, '0') : kept;
}

} // namespace

long double ReportRatio(const TShoeTally& tally, TReportRatio ratio)
{
    const TWide b = tally.BankerWins;
    const TWide p = tally.PlayerWins;
    const TWide t = tally.Ties;
    switch (ratio) {
    case TReportRatio::BankerShare:
        return Percent(static_cast<long double>(b), b + p);
    case TReportRatio::PlayerShare:
        return Percent(static_cast<long double>(p), b + p);
    case TReportRatio::BankerReturn:
        return Percent(static_cast<long double>(b) * kBankerPays, b + p);
    case TReportRatio::PlayerReturn:
        return Percent(static_cast<long double>(p * 2), b + p);
    case TReportRatio::TieReturn:
        return Percent(static_cast<long double>(t * 9), b + p + t);
    }
    throw std::invalid_argument("unknown report ratio");
}

TRatioFraction ReportFraction(const TShoeTally& tally, TReportRatio ratio)
{
    const TWide b = tally.BankerWins;
    const TWide p = tally.PlayerWins;
    const TWide t = tally.Ties;
    const auto fraction = [](TWide numerator, TWide denominator) {
        // For counts that are not negative, each numerator is zero whenever its denominator is, so
        // an empty tally reports the invalid operation.
        if (denominator == 0)
            throw TReportError(numerator == 0 ? kInvalidOperationText : kZeroDivideText);
        return TRatioFraction{numerator, denominator};
    };
    switch (ratio) {
    case TReportRatio::BankerShare:
        return fraction(100 * b, b + p);
    case TReportRatio::PlayerShare:
        return fraction(100 * p, b + p);
    case TReportRatio::BankerReturn:
        // 1.95 times 100 percent is the whole number 195: with b = p = 2 this is 390/4, or 97.5
        // percent.
        return fraction(195 * b, b + p);
    case TReportRatio::PlayerReturn:
        return fraction(200 * p, b + p);
    case TReportRatio::TieReturn:
        return fraction(900 * t, b + p + t);
    }
    throw std::invalid_argument("unknown report ratio");
}

void AppendReportRatio(std::string& out, const TShoeTally& tally, TReportRatio ratio,
                       int32_t decimals, std::string_view separator)
{
    // May throw, and does so before anything is appended, leaving out as it was.
    const TRatioFraction f = ReportFraction(tally, ratio);
    AppendQuotient(out, f.Numerator, f.Denominator, decimals, separator);
}

std::string FormatFixed(long double value, int32_t decimals, std::string_view separator)
{
    if (decimals < 0 || decimals > kMaxDecimals)
        throw std::invalid_argument("decimals out of range");
    // NaN and infinities leave here because their text has no exponent for the steps below to
    // split at.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // Step 1: 18 significant digits, d.ddddddddddddddddde[+-]x, exactly rounded.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         std::chars_format::scientific, 17);
    if (ec != std::errc())
        throw std::runtime_error("cannot format number");
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const size_t e = text.find('e');
    std::string significant;
    significant.reserve(18);
    significant += text[0];
    significant.append(text.substr(2, e - 2));
    const char* exponentText = buffer + e + 1;
    // std::from_chars accepts a minus sign but no leading plus.
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);

    // Step 2: keep the digits down to 10^-decimals and round on the next one.
    // The digit at index k weighs 10^(exponent - k).
    std::string scaled = CutAndRound(significant, exponent + 1 + decimals); // value * 10^decimals
    // Pads so that at least one digit stands before the separator: 0.25 at three decimals gives
    // "250", then "0250", written 0.250.
    if (scaled.size() < static_cast<size_t>(decimals) + 1)
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');

    // Judged on the rounded digits, not on value: -0.001 at two decimals has become "000" and
    // loses its sign.
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !zero)
        out += '-';
    // Counted from the right, so a carry that lengthens the string lands in the integer part:
    // 9.96875 at one decimal gives "100", written 10.0.
    const size_t integerDigits = scaled.size() - static_cast<size_t>(decimals);
    out.append(scaled, 0, integerDigits);
    if (decimals > 0) {
        out += separator;
        out.append(scaled, integerDigits);
    }
    return out;
}

std::string ReportLine(const TShoeTally& tally, int32_t line, std::string_view separator)
{
    const auto count = [](const char* label, int64_t value) {
        return std::string(label) + std::to_string(value);
    };
    const auto percent = [&](const char* label, TReportRatio ratio) {
        std::string text(label);
        AppendReportRatio(text, tally, ratio, 4, separator);
        return text + "%";
    };
    switch (line) {
    case 1:
        return count("所有的組合: ", tally.Total);
    case 2:
        return count("開莊的組合: ", tally.BankerWins);
    case 3:
        return count("開閒的組合: ", tally.PlayerWins);
    case 4:
        return count("開和的組合: ", tally.Ties);
    case 5:
        return percent("莊/(莊+閒): ", TReportRatio::BankerShare);
    case 6:
        return percent("閒/(莊+閒): ", TReportRatio::PlayerShare);
    case 7:
        return percent("莊的回報率: ", TReportRatio::BankerReturn);
    case 8:
        return percent("閒的回報率: ", TReportRatio::PlayerReturn);
    case 9:
        return percent("和的回報率: ", TReportRatio::TieReturn);
    default:
        throw std::out_of_range("report line out of range");
    }
}
