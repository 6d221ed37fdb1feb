// cli/BetTable.h — korvalo-cli --bets: every bet of a rule set for one shoe.
//
// A shoe comes as ten value counts, thirteen rank counts or 52 counts by card.
// The next coup's outcome distribution comes from the compiled evaluator and,
// for a rank or card shoe, the opening cards' tally from the ranks or cards;
// each bet of the rule set is then read off as its pay table says. The writers
// print, for every bet, the probability of each way it ends and its EV per unit
// staked (pushes counted as trials): a table aligned for reading with the
// locale's separator, or CSV with a full stop. Pair bets of a ten-value shoe
// say that they need rank counts, Perfect Pair of any other that it needs suits.
//
// --eor with a rule set writes, for the shoe and for the shoe with one card of
// each value (of each rank for a rank shoe, of each card for a card shoe)
// taken out, every bet's EV and its change: the figures a counter derives a
// count's tags from.
#pragma once

#include "Bets.h"
#include "CompiledTally.h"
#include "Ranks.h"
#include "Suits.h"
#include "ShoeTally.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TBetShoe
{
    std::optional<TRankCounts> Ranks; // when thirteen counts were given, or 52
    TShoeCounts Values;
    std::optional<TSuitCounts> Suits = {}; // when 52 were

    // Ten counts by value, thirteen by rank or 52 by card; any other number gives nothing.
    [[nodiscard]] static std::optional<TBetShoe> FromCounts(std::span<const int32_t> counts);
};

inline constexpr std::string_view kNeedsRanksText = "needs rank counts";
inline constexpr std::string_view kNeedsSuitsText = "needs suits";

// What a bet the shoe cannot settle says instead of its odds.
[[nodiscard]] std::string_view NeedsText(const TBetDef& def);

// The opening tally the rules read from the shoe; nothing for a shoe of values.
[[nodiscard]] std::optional<TPairTally> OpeningOf(const TRuleSet& rules, const TBetShoe& shoe,
                                                  int32_t n);

// The odds of every bet of a shoe that CheckShoe accepted with n cards.
[[nodiscard]] std::vector<TBetOdds> BetOddsOf(const TRuleSet& rules, const TBetShoe& shoe,
                                              int32_t n, const TCompiledTally& compiled);

void WriteBetTable(const TRuleSet& rules, const std::vector<TBetOdds>& odds,
                   std::string_view separator, std::ostream& out);
void WriteBetCsv(const TRuleSet& rules, const std::vector<TBetOdds>& odds, std::ostream& out);

// A probability or an EV as a fraction with ten decimals and a full stop, as
// the CSV and the batch write them: the double nearest the value, rounded
// correctly (AppendFixedDouble), and no minus sign on a value that rounds to
// zero. Rows by the million make this the cheap path; the long double's
// further digits are far below the tenth decimal.
void AppendFraction(std::string& out, long double value);
[[nodiscard]] std::string FormatFraction(long double value);

// What a pays value prints as: up to six decimals, trailing zeros dropped.
[[nodiscard]] std::string FormatPays(long double pays, std::string_view separator);

// The effect of removal on every bet of the rule set.
struct TBetRemoval
{
    std::string Card; // the value's, rank's or card's name
    int32_t Count;    // of it in the shoe
    std::string_view Unremovable;
    std::vector<long double> Ev;     // after the removal, by bet
    std::vector<long double> Change; // Ev less the shoe's
};

struct TBetEffect
{
    int32_t CardTotal;
    std::vector<long double> Ev; // of the shoe, by bet; NaN for a pair bet of a value shoe
    std::vector<TBetRemoval> Removals;
};

[[nodiscard]] TBetEffect BetEffectOfRemoval(const TRuleSet& rules, const TBetShoe& shoe, int32_t n,
                                            const TCompiledTally& compiled);

void WriteBetEorTable(const TRuleSet& rules, const TBetEffect& effect, std::string_view separator,
                      std::ostream& out);
void WriteBetEorCsv(const TRuleSet& rules, const TBetEffect& effect, std::ostream& out);
