// study/Outlook.h — what perfect knowledge may still win in the shoe on the table.
//
// From the cards seen so far, the rest of the shoe is dealt many times over in
// random orders: the unseen cards (the face-down burn among them) shuffled,
// the burned ones set where the burn put them (by card when the shoe's suits
// are tracked), and the coups dealt on from
// where the shoe stands by the dealing model of a study, with the same bettor.
// Each completion tells, per bet, whether the bet turned positive at least
// once before the shoe ended and how many units (the EVs of the bets made) it
// won; their means over the completions, with their standard errors, are the
// outlook. Completion c draws from generator (seed, c), so the figures follow
// from the seed whatever the thread count.
#pragma once

#include "ShoeStudy.h"

#include <cstdint>
#include <string>
#include <vector>

struct TLiveShoe
{
    TRankCounts Start = TRankCounts::Decks(8); // the shoe as shuffled
    // Ranks seen face up in dealing order: the burn's turned-up card first,
    // then the cards of the coups. Empty (with FaceDown 0) before the burn.
    std::vector<int32_t> Seen;
    int32_t BurnSeen = 1; // how many of Seen came before the first coup; 0 for a shoe not burned
    int32_t FaceDown = 0; // cards burned face down
    int32_t Cut = 14;     // cards behind the cut card
    // For a shoe of full decks that tracks suits, the suit of each card of
    // Seen; empty otherwise. The unseen cards are then shuffled by card, for
    // the bets on one card twice over.
    std::vector<int32_t> SeenSuits = {};

    // Empty when the shoe can be dealt on, else what is wrong.
    [[nodiscard]] std::string Check() const;
};

struct TOutlookSpec
{
    TLiveShoe Shoe;
    TRuleSet RuleSet;
    long double Threshold = 0;
    uint64_t Seed = 0;
    uint64_t Completions = 1000;
};

struct TOutlookBet
{
    std::string Id;
    std::string Name;
    double TurnsPositive = 0, TurnsPositiveSe = 0; // chance of a coup above the threshold
    double ExpectedUnits = 0, ExpectedUnitsSe = 0; // EVs of the bets made, summed
};

struct TOutlook
{
    uint64_t Completions = 0; // finished; fewer than asked when cancelled
    bool Cancelled = false;
    double CoupsLeft = 0;          // mean coups still to bet on
    std::vector<TOutlookBet> Bets; // in the rule set's order
};

// Runs the completions of an accepted shoe (spec.Shoe.Check() empty).
[[nodiscard]] TOutlook RunOutlook(const TOutlookSpec& spec, const TCompiledTally& compiled,
                                  const TRunControl& control);
// The same with spec.RuleSet's bets compiled already, for a caller that runs
// one rule set again and again, as the live table does on every card.
[[nodiscard]] TOutlook RunOutlook(const TOutlookSpec& spec, const TCompiledBets& bets,
                                  const TRunControl& control);
