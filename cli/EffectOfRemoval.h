// cli/EffectOfRemoval.h — korvalo-cli --eor: how one card less of a value moves each bet.
//
// The shoe, and the shoe with one card of each value taken out, are tallied
// exactly. Each tally gives the expectation per unit staked of the three bets
// from exact integer numerators, one division in long double each; the effect
// of a removal is the difference of two expectations, also in long double. The
// writers print the figures in percent with five decimals.
#pragma once

#include "CompiledTally.h"
#include "ShoeTally.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>

// Net gain per unit staked. Ties fall as they come: a tie returns the stake of
// a Banker or Player bet, and a Tie bet returns 9 for 1.
struct TExpectations
{
    long double Banker; // (1.95 B - (B + P)) / Total
    long double Player; // (2 P - (B + P)) / Total
    long double Tie;    // (9 T - Total) / Total
};

[[nodiscard]] TExpectations ExpectationsOf(const TShoeTally& tally);

inline constexpr std::string_view kNoneToRemoveText = "cannot be removed: none in the shoe";
inline constexpr std::string_view kTooFewToRemoveText =
    "cannot be removed: fewer than six cards would remain";

struct TRemoval
{
    int32_t Value;
    int32_t Count;                // of that value in the shoe
    std::string_view Unremovable; // empty when one card can be removed, else why not
    TExpectations After;          // of the shoe with one card less
    TExpectations Change;         // After less the shoe's
};

struct TEffectOfRemoval
{
    int32_t CardTotal;
    TExpectations Shoe;
    std::array<TRemoval, 10> Removals; // by value, Ace first
};

// For a shoe that CheckShoe accepted with n cards.
[[nodiscard]] TEffectOfRemoval EffectOfRemoval(const TShoeCounts& counts, int32_t n,
                                               const TCompiledTally& compiled);

// A table aligned in columns under a header, with the given decimal separator.
void WriteEorTable(const TEffectOfRemoval& effect, std::string_view separator, std::ostream& out);

// The same as CSV, always with a full stop.
void WriteEorCsv(const TEffectOfRemoval& effect, std::ostream& out);
