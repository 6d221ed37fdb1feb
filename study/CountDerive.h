// study/CountDerive.h — a card count derived from a bet's exact effect of removal.
//
// The effect of removal (how much the bet's EV at the full shoe moves when one
// card of a value, or of a rank, is taken out) says which cards a counter
// should add and which subtract: a card whose removal raises the EV raises the
// count when it is seen. Scaled so that the largest effect gets a tag of ±L
// and rounded, the effects give a count of level L, which starts where a full
// shoe ends at zero (the published running Dragon 7 count starts four per deck
// below zero for the same reason; a true count of tags that balance starts at
// zero).
//
// A local search then moves the tags, one or two at a time by one, within ±L,
// and keeps a move only when it raises the expected units per shoe on the
// training shoes, each candidate at its own best trigger. Valuing a candidate
// must not deal a shoe or evaluate an EV: the training shoes are dealt once,
// as a study deals them (PlayStudyShoe), and each coup is kept as the bet's
// exact EV before it and the cards it took (TTrainingShoes), from which any
// count is replayed. The best trigger of a candidate comes from one pass: the
// EVs are added into bins of the count's value, a bin per trigger step, and
// the sums from the top down are the units at every trigger at once.
//
// Every figure here is measured on the training shoes and is in sample; what
// a derived count wins is for a count study of other shoes to say.
#pragma once

#include "Count.h"
#include "ShoeStudy.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A true count's trigger is searched in steps of a quarter, a running count's
// (a whole number) in whole steps, from -kMaxSearchTrigger steps to
// +kMaxSearchTrigger: a true count of ±4096, a running count of ±16384, which
// counts of a level a counter keeps in the head stay well inside. A value
// beyond falls into the end bin, and only triggers inside are searched.
inline constexpr int32_t kTrueTriggerSteps = 4;
inline constexpr int32_t kMaxSearchTrigger = 1 << 14;

// At most so many coups are kept, 12 bytes each: 384 MiB.
inline constexpr uint64_t kMaxTrainingCoups = uint64_t{1} << 25;

// The most training shoes of this shape whose coups kMaxTrainingCoups holds,
// however they are dealt: a coup takes at least four cards.
[[nodiscard]] uint64_t MaxTrainingShoes(const TShoeShape& shape);

// Tags of level `level` in proportion to the effects: round(factor × level ×
// effect ÷ the largest |effect|), halves away from zero, held within ±level.
// A factor of 1 gives the largest effect ±level exactly; a larger one
// saturates more cards at ±level. Empty when no effect is above zero in size.
[[nodiscard]] std::vector<int32_t> ScaleTags(std::span<const long double> effects, int32_t level,
                                             long double factor = 1);

// The start of a running count that ends a full shoe of `decks` decks at zero,
// held within ±kMaxCountStart.
[[nodiscard]] int32_t BalancedStart(std::span<const int32_t> tags, int32_t decks);

// The coups of the training shoes: per coup the bet's EV before it and the
// ranks it took, per shoe the burn's turned-up card, in blocks of shoes in
// shoe order.
struct TTrainingBlock
{
    std::vector<double> Ev;
    std::vector<uint32_t> Dealt;       // the count in bits 0-2, then 4 bits a rank
    std::vector<uint16_t> CoupsOfShoe; // by shoe of the block
    std::vector<uint8_t> UpCard;       // by shoe of the block
};

struct TTrainingShoes
{
    int32_t Cards = 0; // of a full shoe
    int32_t Decks = 0;
    uint64_t Shoes = 0;
    uint64_t Coups = 0;
    std::vector<TTrainingBlock> Blocks;
};

// Deals the study's shoes as a study does and keeps their coups; its RuleSet holds
// the one bet counted. The blocks are the same for any control.Jobs.
[[nodiscard]] TTrainingShoes DealTrainingShoes(const TStudySpec& study,
                                               const TCompiledTally& compiled,
                                               const TRunControl& control);

// Expected units per shoe of the count at its own trigger on the training
// shoes, each coup read by a TCounter as the count study reads it.
[[nodiscard]] double TrainingUnits(const TTrainingShoes& shoes, const TCount& count);

struct TBestTrigger
{
    double Trigger = 0;
    double Units = 0; // expected units per shoe at it
};

// The trigger of most expected units per shoe on the training shoes for the
// count's tags, kind and start, on the kind's grid; the lowest of equals.
[[nodiscard]] TBestTrigger BestTrainingTrigger(const TTrainingShoes& shoes, const TCount& count);

struct TDeriveRequest
{
    std::string Bet;
    int32_t Level = 2;
    TCountKind Kind = TCountKind::True;
    // The bet's effect of removal at the full shoe: 10 by value or 13 by rank,
    // which the derived tags follow.
    std::vector<long double> Effects;
};

struct TDerivedCount
{
    TCount Count;
    double TrainingUnits = 0; // per shoe, in sample
};

struct TDerivation
{
    TDerivedCount Scaled;  // the effects scaled to the level, at their best trigger
    TDerivedCount Derived; // after the search: never below Scaled on the training shoes
    int32_t Starts = 0;    // the scalings the search began from
    int32_t Moves = 0;     // moves kept, over every start
    int64_t Evaluated = 0; // candidates valued
};

// Derives the count on control.Jobs threads; the same result for any jobs.
// Throws std::invalid_argument for a level out of 1 to kMaxTag or effects
// that are all zero.
[[nodiscard]] TDerivation DeriveCount(const TDeriveRequest& request, const TTrainingShoes& shoes,
                                      const TRunControl& control);
