// Ten arbitrary counts through the whole engine: the check, the tally and the
// report must agree with a plain reading of the rules for any shoe at all, and
// the compiled evaluator with the walk over the table.
#include "CompiledTally.h"
#include "OddsReport.h"
#include "SharedTables.h"
#include "ShoeTally.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

__extension__ using TWide = __int128;

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A ratio line's value, 12.3456 for "12.3456%", as the integer 123456.
TWide PrintedTenThousandths(std::string_view value)
{
    Require(value.size() > 6 && value.back() == '%');
    value.remove_suffix(1);
    const size_t point = value.find('.');
    Require(point != std::string_view::npos && value.size() - point == 5);
    Require(IsDigits(value.substr(0, point)) && IsDigits(value.substr(point + 1)));
    TWide scaled = 0;
    for (const char c : value)
        if (c != '.')
            scaled = scaled * 10 + (c - '0');
    return scaled;
}

// The percentage numerator / denominator, rounded to four decimals by exact
// arithmetic. Where the exact value lies within a hair of a half, the long double
// computation may land on either side, so either neighbour is accepted there.
void RequireRatio(std::string_view value, TWide numerator, TWide denominator)
{
    const TWide printed = PrintedTenThousandths(value);
    const TWide scaled = numerator * 1000000; // percent times 10^4
    const TWide whole = scaled / denominator;
    const TWide twiceRest = 2 * (scaled % denominator);
    const TWide rounded = twiceRest >= denominator ? whole + 1 : whole;
    const TWide fromHalf =
        twiceRest > denominator ? twiceRest - denominator : denominator - twiceRest;
    const bool nearHalf = fromHalf * 1000000000000 < denominator;
    Require(printed == rounded || (nearHalf && (printed == whole || printed == whole + 1)));
}

// "label: 123" for the counts, "label: 12.3456%" for the ratios, with the values
// worked out again from the tally in wider integers.
void RequireLine(int32_t line, std::string_view text, const TShoeTally& tally)
{
    const size_t colon = text.find(": ");
    Require(colon != std::string_view::npos);
    const std::string_view value = text.substr(colon + 2);
    const TWide b = tally.BankerWins;
    const TWide p = tally.PlayerWins;
    const TWide t = tally.Ties;
    switch (line) {
    case 1:
        Require(value == std::to_string(tally.Total));
        break;
    case 2:
        Require(value == std::to_string(tally.BankerWins));
        break;
    case 3:
        Require(value == std::to_string(tally.PlayerWins));
        break;
    case 4:
        Require(value == std::to_string(tally.Ties));
        break;
    case 5:
        RequireRatio(value, b, b + p);
        break;
    case 6:
        RequireRatio(value, p, b + p);
        break;
    case 7:
        RequireRatio(value, 195 * b, 100 * (b + p));
        break;
    case 8:
        RequireRatio(value, 2 * p, b + p);
        break;
    case 9:
        RequireRatio(value, 9 * t, b + p + t);
        break;
    default:
        Require(false);
    }
}

void CheckAcceptedShoe(const TShoeCounts& counts, int32_t n)
{
    const TShoeTally tally = TallyShoe(counts, n, Table());
    Require(Compiled().Tally(counts, n) == tally);
    TWide sequences = 1;
    for (int32_t k = 0; k < 6; ++k)
        sequences *= n - k;
    Require(tally.Total == sequences);
    Require(tally.BankerWins >= 0 && tally.PlayerWins >= 0 && tally.Ties >= 0);
    Require(tally.BankerWins + tally.PlayerWins + tally.Ties == tally.Total);

    int32_t lines = 0;
    try {
        ReportLines(tally, ".", [&](std::string_view text) { RequireLine(++lines, text, tally); });
        Require(lines == kReportLineCount);
        Require(tally.BankerWins + tally.PlayerWins > 0);
    } catch (const TReportError& e) {
        Require(lines == 4 && tally.BankerWins + tally.PlayerWins == 0);
        Require(std::string_view(e.what()) == kInvalidOperationText);
    }
}

void CheckShoeAsGiven(const TShoeCounts& counts)
{
    // The rule read plainly: any negative count first, then the card total.
    bool negative = false;
    int64_t n = 0;
    for (const int32_t count : counts.ByValue) {
        negative = negative || count < 0;
        n += count;
    }
    const TShoeCheck check = CheckShoe(counts);
    if (negative) {
        Require(check.Rejection == kNegativeCountText);
    } else if (n < kMinCards) {
        Require(check.Rejection == kTooFewCardsText);
    } else if (n > kMaxCards) {
        Require(check.Rejection == kTooManyCardsText);
    } else {
        Require(check.Accepted() && check.CardTotal == n);
        CheckAcceptedShoe(counts, check.CardTotal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as ten raw counts, which exercises the checks; and the same bytes
    // folded into a shoe of at most 1450 cards, which reaches the tally and report.
    TShoeCounts raw;
    TShoeCounts folded;
    for (size_t k = 0; k < 10; ++k) {
        uint32_t bits = 0;
        if (size >= 4 * (k + 1))
            std::memcpy(&bits, data + 4 * k, 4);
        std::memcpy(&raw.ByValue[k], &bits, 4);
        folded.ByValue[k] = static_cast<int32_t>(bits % 146);
    }
    CheckShoeAsGiven(raw);
    CheckShoeAsGiven(folded);
    return 0;
}
