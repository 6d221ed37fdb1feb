// Ten arbitrary counts through the whole engine: the check, the tally and the
// report must agree with a plain reading of the rules for any shoe at all, and
// the compiled evaluator with the walk over the table.
#include "CompiledTally.h"
#include "OddsReport.h"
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

const TCoupPatterns& Table()
{
    static const TCoupPatterns table = BuiltPatterns();
    return table;
}

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(Table());
    return compiled;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "label: 123" for the counts, "label: 12.3456%" for the ratios, nothing else.
void RequireWellFormed(int32_t line, std::string_view text, int64_t count)
{
    const size_t colon = text.find(": ");
    Require(colon != std::string_view::npos);
    std::string_view value = text.substr(colon + 2);
    if (line <= 4) {
        Require(value == std::to_string(count));
        return;
    }
    Require(value.size() > 6 && value.back() == '%');
    value.remove_suffix(1);
    if (value.front() == '-')
        value.remove_prefix(1);
    const size_t point = value.find('.');
    Require(point != std::string_view::npos && value.size() - point == 5);
    Require(IsDigits(value.substr(0, point)) && IsDigits(value.substr(point + 1)));
}

void CheckAcceptedShoe(const TShoeCounts& counts, int32_t n)
{
    const TShoeTally tally = TallyShoe(counts, n, Table());
    Require(Compiled().Tally(counts, n) == tally);
    Require(tally.Total == SequenceCount(n));
    Require(tally.BankerWins >= 0 && tally.PlayerWins >= 0 && tally.Ties >= 0);
    Require(tally.BankerWins + tally.PlayerWins + tally.Ties == tally.Total);

    const int64_t counted[4] = {tally.Total, tally.BankerWins, tally.PlayerWins, tally.Ties};
    int32_t lines = 0;
    try {
        ReportLines(tally, ".", [&](std::string_view text) {
            ++lines;
            RequireWellFormed(lines, text, lines <= 4 ? counted[lines - 1] : 0);
        });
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
