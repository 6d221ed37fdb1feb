// engine/Bets.h — every bet on the layout as data, and rule sets of them.
//
// A bet is a pay table over the events that settle it: the outcome of the coup
// (Outcome.h) for most bets, the pair events of the first four cards (Ranks.h)
// for the pair bets. Each way a bet can end is a line with what it pays per unit
// staked: a push pays 0 and a loss -1, and those two are fixed; every other line
// has a default pay that a rule set may change. The expected value is per unit
// staked with pushes counted as trials (the usual house-edge convention). It is
// formed in long double from the exact int64 counts, which that type holds
// exactly: the only rounding is in the pays and the final sum and division.
#pragma once

#include "Outcome.h"
#include "Ranks.h"
#include "Suits.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What settles a bet.
enum class TBetEvents : int8_t
{
    Outcome, // an outcome index (Outcome.h)
    Pairs,   // a TPairEvent; needs a shoe given by rank
    Faces,   // the faces among the first four cards, 0 to 4; needs a shoe given by rank
    // A TOpening index: pairs and faces together, from TallyOpening; needs a
    // shoe given by rank.
    Opening,
    // The same for a bet that asks whether a pair is one card twice over
    // (Perfect Pair); needs a shoe given by card.
    SuitedOpening,
    // A CoupEventIndex: the outcome and the opening together, for a bet a rule
    // file defines on both (a Player win with a Player pair); needs a shoe by
    // rank, or by card for a suited pair.
    Coup,
    SuitedCoup,
};

struct TBetLine
{
    std::string_view Name; // e.g. win, push, lose, win_by_9, win_3card_7
    long double Pays;      // the default, per unit staked
    bool Settable;         // false for push and lose, which a rule set cannot change
};

// Whether the bet settles on the first four cards by rank (pairs, faces), which
// a shoe of values cannot tell.
[[nodiscard]] constexpr bool SettlesOnRanks(TBetEvents events)
{
    return events != TBetEvents::Outcome;
}

[[nodiscard]] constexpr bool SettlesOnSuits(TBetEvents events)
{
    return events == TBetEvents::SuitedOpening || events == TBetEvents::SuitedCoup;
}

[[nodiscard]] constexpr bool SettlesOnCoup(TBetEvents events)
{
    return events == TBetEvents::Coup || events == TBetEvents::SuitedCoup;
}

// Whether a tally of the opening cards (nullptr for none) settles a bet of
// that kind: the joint kinds need TallyOpening, a suited one a shoe by card.
[[nodiscard]] constexpr bool Settles(const TPairTally* pairs, TBetEvents events)
{
    if (!SettlesOnRanks(events))
        return true;
    if (!pairs)
        return false;
    if (events == TBetEvents::Opening)
        return pairs->HasOpening;
    if (events == TBetEvents::SuitedOpening)
        return pairs->HasOpening && pairs->Suited;
    if (SettlesOnCoup(events))
        return pairs->Coup != nullptr && (events == TBetEvents::Coup || pairs->Suited);
    return true;
}

// The counts of a tally a bet of that kind reads, by event, and what they sum to.
[[nodiscard]] std::span<const int64_t> EventCounts(const TPairTally& pairs, TBetEvents events);
[[nodiscard]] int64_t EventTotal(const TPairTally& pairs, TBetEvents events);

struct TBetDef
{
    std::string_view Id;   // as in files and command lines: dragon7
    std::string_view Name; // as people call it: Dragon 7
    TBetEvents Events;
    std::span<const TBetLine> Lines;
    // The line an event ends the bet on: an index into Lines.
    int32_t (*LineOf)(int32_t event);
    // For a bet a rule file defines, the same as a table by event (LineOf is
    // then null); empty for the catalogue's.
    std::span<const int8_t> Table = {};

    [[nodiscard]] int32_t LineAt(int32_t event) const
    {
        return Table.empty() ? LineOf(event) : Table[static_cast<size_t>(event)];
    }
};

// A bet a rule file defines (RuleFile.h), with the texts and the table its
// definition points into; made whole, then never moved.
struct TCustomBet
{
    std::string Id;
    std::string Name;
    std::vector<std::string> LineNames;
    std::vector<TBetLine> Lines;
    std::vector<int8_t> Table;
    TBetDef Def{};
};

// A bet a rule file defined, made whole from what settles it: its lines'
// names and default pays before the losing line, which it adds, and the line
// of every event of the kind. Empty, with the reason, when they make no bet.
struct TCustomBetOrError
{
    std::shared_ptr<const TCustomBet> Bet;
    std::string Error;
};
[[nodiscard]] TCustomBetOrError MakeCustomBet(std::string id, std::string name, TBetEvents events,
                                              std::vector<std::string> lineNames,
                                              std::vector<long double> pays,
                                              std::vector<int8_t> table);

// The kind's name as files write it (outcome, pairs, faces, opening,
// suited_opening, coup, suited_coup), and the kind a name stands for.
[[nodiscard]] std::string_view EventsName(TBetEvents events);
[[nodiscard]] std::optional<TBetEvents> EventsOfName(std::string_view name);

// The number of events of that kind: outcomes, pair events, face counts or openings.
[[nodiscard]] int32_t EventCount(TBetEvents events);

// The line on which the bet loses its stake; every bet has one.
[[nodiscard]] size_t LoseLine(const TBetDef& def);

// Every bet the engine knows, in a fixed order.
[[nodiscard]] std::span<const TBetDef> BetCatalogue();

// The bet with this id, or nullptr.
[[nodiscard]] const TBetDef* FindBet(std::string_view id);

// A bet as a table offers it: its definition and the pay of each line.
struct TBet
{
    const TBetDef* Def = nullptr;
    std::vector<long double> Pays; // by line of Def

    [[nodiscard]] static TBet Default(const TBetDef& def);
    // The same bet at the same pays.
    friend bool operator==(const TBet&, const TBet&) = default;
};

struct TRuleSet
{
    std::string Name;
    std::vector<TBet> Bets;
    // The bets among Bets that the rule set's file defined, kept alive with
    // every copy of it.
    std::vector<std::shared_ptr<const TCustomBet>> Custom = {};

    [[nodiscard]] bool NeedsRanks() const;
    // A bet that reads pairs and faces together, which TallyPairs leaves out.
    [[nodiscard]] bool NeedsOpening() const;
    [[nodiscard]] bool NeedsSuits() const;
    // A bet that reads the outcome and the opening together (TallyCoup).
    [[nodiscard]] bool NeedsCoup() const;
};

// The shipped rule sets: standard, commission_4, no_commission, ez, dragon_bonus,
// tiger, egalite, lucky7, lucky6, live_pairs, all and everything.
[[nodiscard]] std::span<const std::string_view> PresetNames();
[[nodiscard]] std::optional<TRuleSet> PresetRuleSet(std::string_view name);

// How one bet stands before a coup.
struct TBetOdds
{
    bool Known = false;                   // false for a pair bet without rank counts, and so on
    std::vector<long double> Probability; // by line
    long double Ev = 0;                   // per unit staked
};

// The opening tally the rule set reads from a shoe by rank: TallyPairs, unless
// a bet needs the pairs and faces together (TallyOpening), with the outcome
// too when a bet needs it (TallyCoup). By card it is always TallyOpening's.
// dealt is the coup in progress, by rank or by card.
[[nodiscard]] TPairTally TallyOpeningFor(const TRuleSet& rules, const TRankCounts& ranks, int32_t n,
                                         std::span<const int32_t> dealtRanks = {});
[[nodiscard]] TPairTally TallyOpeningFor(const TRuleSet& rules, const TSuitCounts& cards, int32_t n,
                                         std::span<const int32_t> dealtCards = {});

// Each bet of a rule set against the next coup's outcome and, for a shoe given
// by rank or by card, its opening cards (nullptr when only values are known).
[[nodiscard]] std::vector<TBetOdds>
EvaluateBets(const TRuleSet& rules, const TOutcomeDistribution& outcomes, const TPairTally* pairs);
