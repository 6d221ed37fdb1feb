#include "BatchBets.h"

#include "OddsReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kEvDecimals = 10;
// The result columns between the counts and the EVs: total to tie_return.
constexpr size_t kHeaderResults = 9;

} // namespace

TBetColumns::TBetColumns(const TCompiledTally& compiled, const TRuleSet& rules)
    : FRules(rules), FBets(compiled, rules)
{
}

std::string TBetColumns::Header() const
{
    std::string header(kBatchHeader.substr(0, kBatchHeader.rfind(",error")));
    for (const TBet& bet : FRules.Bets) {
        header += ',';
        header += bet.Def->Id;
        header += "_ev";
    }
    return header + ",error";
}

std::optional<TBatchRow> TBetColumns::Row(std::string_view text, bool cut, std::string& out) const
{
    std::array<std::optional<int32_t>, kRanks> fields;
    const TBatchFields read = ReadBatchFields(text, fields);
    if (read.Skipped && !cut)
        return std::nullopt;
    const bool byRank = read.Fields == static_cast<size_t>(kRanks);
    const bool shoe = !cut && read.AllWhole && (byRank || read.Fields == kTenValue);

    TBatchLine line;
    line.Kind = shoe ? TBatchLineKind::Shoe : TBatchLineKind::Malformed;
    std::optional<TRankCounts> ranks;
    if (shoe && byRank) {
        ranks.emplace();
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            (*ranks)[rank] = *fields[static_cast<size_t>(rank - 1)];
        const TShoeCounts values = ranks->Values();
        for (int32_t value = kAce; value <= kTenValue; ++value)
            line.Counts[static_cast<size_t>(value - 1)] = values[value];
    } else if (!byRank) {
        // A malformed line shows the fields it could read, as the plain batch does.
        std::copy_n(fields.begin(), line.Counts.size(), line.Counts.begin());
    }

    // A negative rank that the sum of the tens would hide is refused all the same.
    if (ranks && std::any_of(ranks->ByRank.begin(), ranks->ByRank.end(),
                             [](int32_t count) { return count < 0; })) {
        for (const std::optional<int32_t>& count : line.Counts) {
            out += std::to_string(count.value_or(0));
            out += ',';
        }
        out += std::string(kHeaderResults + FRules.Bets.size(), ',');
        return FinishBatchRow({false, kNegativeCountText}, out);
    }
    std::vector<long double> ev(FRules.Bets.size(), std::nanl(""));
    TBatchRow row = AppendBatchResults(
        line,
        [&](const TShoeCounts& counts, int32_t n) {
            std::optional<TPairTally> pairs;
            if (ranks)
                pairs = TallyPairs(*ranks, n);
            return FBets.Evaluate(counts, n, pairs ? &*pairs : nullptr, ev);
        },
        out);
    if (!shoe)
        row.Error = kNotTenOrThirteenIntegersText;
    for (const long double value : ev) {
        if (!std::isnan(value))
            out += FormatFixed(value, kEvDecimals, ".");
        out += ',';
    }
    return FinishBatchRow(row, out);
}
