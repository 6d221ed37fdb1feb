// engine/CompiledBets.h — the EVs of one rule set, shoe after shoe, at the least cost.
//
// A rule set's outcome bets tell apart only some of the outcomes: two outcomes
// that end every bet on the same line, and the coup with the same winner, can
// be counted together. The compiled form sums the counts of those sets alone
// (42 for every bet there is, 3 for Banker, Player and Tie) and reads each
// bet's EV and the tally off them, so a study or a batch that wants EVs pays
// for fewer terms than the whole distribution has. The counts are exact; an
// EV is the losing pay plus each other line's pay over it times the line's
// share, which agrees with EvaluateBets' sum over every line to rounding.
#pragma once

#include "Bets.h"
#include "CompiledTally.h"

#include <cstdint>
#include <span>
#include <vector>

class TCompiledBets
{
public:
    // compiled must outlive this; what it needs of the rules is copied.
    TCompiledBets(const TCompiledTally& compiled, const TRuleSet& rules);

    // ev[i] for bet i of the rule set, for an accepted shoe; NaN for a bet on the
    // opening cards that pairs does not settle (Settles), as for every one
    // when pairs is nullptr. Returns the shoe's tally. Allocates nothing.
    // win, when not empty, gets each bet's chance of ending on a line that
    // pays (NaN where its EV is), as the line probabilities add up to it.
    TShoeTally Evaluate(const TShoeCounts& counts, int32_t n, const TPairTally* pairs,
                        std::span<long double> ev, std::span<long double> win = {}) const;

    // The same for many shoes, kLanes at a time side by side (see
    // TCompiledTally::CountOutcomeSetsMany): ev[s * BetCount() + i] for bet i of
    // shoe s, tallies[s] its tally; pairs[s] may be nullptr, or pairs empty for none.
    // kernel names the sums (TCompiledTally::CountOutcomeSetsMany).
    void EvaluateMany(std::span<const TShoeCounts> counts, std::span<const int32_t> n,
                      std::span<const TPairTally* const> pairs, std::span<long double> ev,
                      std::span<TShoeTally> tallies, TLaneKernel kernel = TLaneKernel::Best) const;

    [[nodiscard]] size_t BetCount() const { return FBets.size(); }
    [[nodiscard]] size_t SetCount() const { return FSets.SetCount(); }
    [[nodiscard]] size_t TermCount() const { return FSets.TermCount(); }
    // The outcome sets the bets tell apart.
    [[nodiscard]] const TOutcomeSets& Sets() const { return FSets; }

private:
    // The EVs and tally of one shoe from its set counts.
    TShoeTally FromCounts(const int64_t* count, size_t stride, int32_t n, const TPairTally* pairs,
                          long double* ev, long double* win = nullptr) const;

    struct TLine
    {
        uint32_t SetBegin; // in FLineSets
        uint32_t SetEnd;
        long double Pays; // less the loss
        bool Wins;        // it pays
    };
    struct TBetLines
    {
        TBetEvents Events;
        uint32_t LineBegin; // in FLines
        uint32_t LineEnd;
        long double LosePays;
    };

    const TCompiledTally& FCompiled;
    TOutcomeSets FSets;
    std::vector<TWinner> FWinner; // by set
    std::vector<TBetLines> FBets;
    std::vector<TLine> FLines;
    std::vector<uint16_t> FLineSets; // sets for outcome bets, pair events for pair bets
    static constexpr size_t kMaxSets = 512;
};
