// study/CountAtTable.h — a count beside the exact EV, at the table, card by card.
//
// The counter sees what TCount says it sees: the burn's turned-up card and
// every coup card, never the face-down burns, which stay among the unseen (the
// shoe's own record of its steps, OutlookView, lists exactly those cards). The
// count is worked out again from the shoe's cards after every step, so undo,
// redo and a new shoe need nothing of their own. Beside it stands what the
// exact EV of the count's bet says for the next coup, from the shoe's next
// coup odds: bet when the EV is above zero. A count whose bet the rule set
// does not deal has no exact EV to stand beside.
//
// The sheet a counter carries to the table: for a true count, the least
// running count that reaches the trigger at each half deck left; for a
// running count, where it starts in each shoe size.
#pragma once

#include "Count.h"

#include "Shoe.h"
#include "ShoeOdds.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class TExactSays : int8_t
{
    Bet,
    NoBet,
    Unknown,    // the next coup's odds are not known: too few cards, or the shoe is over
    NotInRules, // the rule set deals no such bet
};

struct TCountAtTable
{
    int64_t Running = 0;
    int32_t Unseen = 0;
    long double TrueValue = 0; // running × 52 ÷ unseen, whatever the kind
    bool CountBets = false;    // the count's value at or above its trigger
    TExactSays Exact = TExactSays::Unknown;
    long double Ev = 0; // per unit staked, when Exact is Bet or NoBet

    // Whether the count and the exact EV say the same; nothing when there is no EV to agree with.
    [[nodiscard]] std::optional<bool> Agrees() const;
};

// The count after the shoe's cards so far, beside next's EV of its bet.
[[nodiscard]] TCountAtTable CountAtTable(const TCount& count, const TShoe& shoe,
                                         const TCoupOdds& next);

// The decks a count takes its per-deck start from: the shoe's full decks, or
// for a shoe of any counts its cards to the nearest deck, at least one.
[[nodiscard]] int32_t CountDecks(const TShoeSetup& setup);

struct TBetAt
{
    int32_t HalfDecks = 0; // decks left × 2
    int64_t Running = 0;   // the least running count whose true count reaches the trigger
};

// For each half deck left from one half to `decks`: the least running count
// whose true count (TrueCount, over that many cards unseen) reaches the trigger.
[[nodiscard]] std::vector<TBetAt> RunningToBet(const TCount& count, int32_t decks);

struct TStartAt
{
    int32_t Decks = 0;
    int32_t Start = 0;
};

// Whether the count is the preset of its name, as read for a shoe of some
// size: a count file may borrow a preset's name and keep other tags.
[[nodiscard]] bool IsPreset(const TCount& count);

// Where the count starts in a shoe of 1 to kMaxDecks decks: a preset's start
// scales with the decks, a count of its own keeps the start it was written with
// and has one row, decks 0.
[[nodiscard]] std::vector<TStartAt> StartsBySize(const TCount& count);
