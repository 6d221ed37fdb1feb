// cli/BatchBets.h — korvalo-cli --batch --bets: the batch row with every bet's EV.
//
// A line holds ten value counts, thirteen rank counts or 52 card counts; the
// row keeps the ten value columns (a rank or card line summed into them) and
// the report's results, then adds one <id>_ev column per bet of the rule set
// before the error column. The
// tally comes out of the same outcome counts the EVs are read from, so a row
// costs one count of the outcome sets the bets tell apart, and the shoes of a
// chunk are counted side by side. Pair bets of a ten-count line stay empty,
// and Perfect Pair of any line but one by card.
#pragma once

#include "Batch.h"
#include "Bets.h"
#include "CompiledBets.h"
#include "CompiledTally.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::string_view kNotAShoeLineText = "not ten, thirteen or 52 integers";

class TBetColumns final : public TBatchEvaluator
{
public:
    TBetColumns(const TCompiledTally& compiled, const TRuleSet& rules);

    [[nodiscard]] std::string Header() const override;
    [[nodiscard]] std::optional<TBatchRow> Row(std::string_view line, bool cut,
                                               std::string& out) const override;
    // The accepted shoes of a chunk are evaluated side by side.
    void ChunkRows(const TBatchChunk& chunk, std::string& out,
                   std::vector<std::optional<TBatchRow>>& rows) const override;

private:
    // A line and whether it was cut.
    using TText = std::pair<std::string_view, bool>;
    void AppendRows(std::span<const TText> texts, std::string& out,
                    std::vector<std::optional<TBatchRow>>& rows) const;

    const TRuleSet& FRules;
    TCompiledBets FBets;
};
