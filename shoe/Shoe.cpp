/*
 * Keeps a shoe as a list of steps (cards dealt, burns, unseen cards) together with the counts and
 * coups that follow from them. Deal, Burn, SetFaceDown and Unseen test a request first, then hand
 * a step to Apply, the one place that moves the state forward; Revert takes the newest step back
 * exactly. Undo and Redo move steps between FSteps and FRedo, and a newly accepted step empties
 * FRedo. FCardsLeft counts the cards whose rank is not known to be gone, while FCardsOut counts
 * those that have physically left, face-down ones included.
 */
#include "Shoe.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Indexed by the value of TSlot, so the order must match the enumerators; SlotOfName casts the
// index back.
constexpr std::array<std::string_view, 6> kSlotNames = {"P1", "B1", "P2", "B2", "P3", "B3"};

bool IsPlayerSlot(TSlot slot)
{
    return slot == TSlot::Player1 || slot == TSlot::Player2 || slot == TSlot::Player3;
}

int32_t Sum(const TRankCounts& counts)
{
    int32_t total = 0;
    for (const int32_t count : counts.ByRank)
        total += count;
    return total;
}

} // namespace

std::string_view SlotName(TSlot slot)
{
    const auto index = static_cast<size_t>(slot);
    return index < kSlotNames.size() ? kSlotNames[index] : std::string_view();
}

TSlot SlotOfName(std::string_view name)
{
    for (size_t i = 0; i < kSlotNames.size(); ++i)
        if (kSlotNames[i] == name)
            return static_cast<TSlot>(i);
    return TSlot::None;
}

// Searches by slot because the place in Dealt is not fixed: Banker's third card is the fifth card
// when Player stands and the sixth when Player draws. Gives 0 for a slot not dealt yet.
int32_t TShoeCoup::RankAt(TSlot slot) const
{
    for (int32_t i = 0; i < CardCount; ++i)
        if (DealtSlots[static_cast<size_t>(i)] == slot)
            return Dealt[static_cast<size_t>(i)];
    return 0;
}

int32_t TShoeCoup::SuitAt(TSlot slot) const
{
    for (int32_t i = 0; i < CardCount; ++i)
        if (DealtSlots[static_cast<size_t>(i)] == slot)
            return DealtSuits[static_cast<size_t>(i)];
    return kNoSuit;
}

std::vector<int32_t> TShoeCoup::Values() const
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < CardCount; ++i)
        values.push_back(RankValue(Dealt[static_cast<size_t>(i)]));
    return values;
}

std::vector<int32_t> TShoeCoup::Ranks() const
{
    return {Dealt.begin(), Dealt.begin() + CardCount};
}

std::vector<int32_t> TShoeCoup::Cards() const
{
    std::vector<int32_t> cards;
    // A card dealt without a suit takes suit 0 here, because CardIndex needs one; the suit of such
    // a card means nothing.
    for (int32_t i = 0; i < CardCount; ++i)
        cards.push_back(CardIndex(Dealt[static_cast<size_t>(i)],
                                  std::max(DealtSuits[static_cast<size_t>(i)], 0)));
    return cards;
}

// Only the last digit counts in baccarat: 7 and 8 make 15, which is 5.
int32_t TShoeCoup::PlayerTotal() const
{
    int32_t total = 0;
    for (int32_t i = 0; i < CardCount; ++i)
        if (IsPlayerSlot(DealtSlots[static_cast<size_t>(i)]))
            total += RankValue(Dealt[static_cast<size_t>(i)]);
    return total % 10;
}

int32_t TShoeCoup::BankerTotal() const
{
    int32_t total = 0;
    for (int32_t i = 0; i < CardCount; ++i)
        if (!IsPlayerSlot(DealtSlots[static_cast<size_t>(i)]))
            total += RankValue(Dealt[static_cast<size_t>(i)]);
    return total % 10;
}

std::string RefusalText(const TCardEntry& entry)
{
    switch (entry.Refusal) {
    case TRefusal::None:
        return {};
    case TRefusal::NoRank:
        return "not a card";
    case TRefusal::NoneLeft:
        return "no " + std::string(RankName(entry.Rank)) + " left";
    case TRefusal::Empty:
        return "no card left in the shoe";
    case TRefusal::BurnInCoup:
        return "no burn while a coup is being dealt";
    case TRefusal::ShoeOver:
        return "the shoe is over";
    case TRefusal::NoSuit:
        return "this shoe tracks suits: give the card's suit too";
    case TRefusal::NoneOfCardLeft:
        return "no " + CardName(CardIndex(entry.Rank, entry.Suit)) + " left";
    case TRefusal::SuitsNotTracked:
        return "this shoe does not track suits: give the card's rank alone";
    }
    return {};
}

// Reports the first fault found, with the number its text needs. The order matters: the deck count
// is checked before counts are built from it, and negative counts are ruled out before the sum,
// where larger ones could hide them.
TSetupCheck CheckSetup(const TShoeSetup& setup)
{
    if (setup.Decks < 0 || setup.Decks > kMaxDecks)
        return {TSetupFault::Decks, kMaxDecks};
    if (setup.Decks > 0 && setup.Counts != TRankCounts::Decks(setup.Decks))
        return {TSetupFault::CountsOfDecks, setup.Decks};
    for (int32_t rank = kAce; rank <= kKing; ++rank)
        if (setup.Counts[rank] < 0)
            return {TSetupFault::NegativeCount, 0};
    // Summed wide: counts that were never checked may be anything an int32_t holds.
    int64_t total = 0;
    for (const int32_t count : setup.Counts.ByRank)
        total += count;
    if (total < kMinCards)
        return {TSetupFault::TooFewCards, kMinCards};
    const int64_t most = int64_t{52} * kMaxDecks;
    if (total > most)
        return {TSetupFault::TooManyCards, most};
    // At least kMinCards must lie in front of the cut card.
    if (setup.CutCard != kNoCutCard && (setup.CutCard < 0 || setup.CutCard > total - kMinCards))
        return {TSetupFault::CutCard, total - kMinCards};
    // Counts per suit are built from the number of decks, so free counts give nothing to build
    // them from.
    if (setup.Suits && setup.Decks == 0)
        return {TSetupFault::SuitsOfCounts, 0};
    return {};
}

std::string SetupFaultText(const TSetupCheck& check)
{
    const std::string number = std::to_string(check.Number);
    switch (check.Fault) {
    case TSetupFault::None:
        return {};
    case TSetupFault::Decks:
        return "the decks must be from 0 (any counts) to " + number;
    case TSetupFault::CountsOfDecks:
        return "the counts are not those of " + number + (check.Number == 1 ? " deck" : " decks");
    case TSetupFault::NegativeCount:
        return "a count is negative";
    case TSetupFault::TooFewCards:
        return "a shoe holds at least " + number + " cards";
    case TSetupFault::TooManyCards:
        return "a shoe holds at most " + number + " cards";
    case TSetupFault::CutCard:
        return "the cut card must lie from 1 to " + number + " cards from the end, or be left out";
    case TSetupFault::SuitsOfCounts:
        return "suits can be tracked only in a shoe of full decks";
    }
    return {};
}

std::string CheckShoeSetup(const TShoeSetup& setup)
{
    return SetupFaultText(CheckSetup(setup));
}

// Keeps only a pointer to tally, so the tally must outlive the shoe. Throws std::invalid_argument
// on a faulty setup.
TShoe::TShoe(const TShoeSetup& setup, TRuleSet rules, const TCompiledTally& tally)
    : FSetup(setup), FRules(std::move(rules)), FTally(&tally), FLeft(setup.Counts),
      FLeftCards(TSuitCounts::Decks(setup.Decks))
{
    if (const std::string wrong = CheckShoeSetup(setup); !wrong.empty())
        throw std::invalid_argument(wrong);
    // Summed only after the check, which bounds the total well within an int32_t.
    FCardsLeft = Sum(setup.Counts);
    FTotal = FCardsLeft;
}

// Changes nothing and gives the first reason to refuse. The range tests on rank and suit come
// before the look-ups they protect, and a rank that has run out is reported before a single card
// that has.
TCardEntry TShoe::Check(int32_t rank, int32_t suit) const
{
    if (rank < 1 || rank > kRanks)
        return {TRefusal::NoRank, rank, suit};
    if (Ended())
        return {TRefusal::ShoeOver, rank, suit};
    if (FCardsLeft == 0)
        return {TRefusal::Empty, rank, suit};
    if (!TracksSuits() && suit != kNoSuit)
        return {TRefusal::SuitsNotTracked, rank, suit};
    if (TracksSuits() && (suit < 0 || suit >= kSuits))
        return {TRefusal::NoSuit, rank, suit};
    if (FLeft[rank] <= 0)
        return {TRefusal::NoneLeft, rank, suit};
    if (TracksSuits() && FLeftCards(rank, suit) <= 0)
        return {TRefusal::NoneOfCardLeft, rank, suit};
    return {TRefusal::None, rank, suit};
}

TCardEntry TShoe::Deal(int32_t rank, int32_t suit)
{
    const TCardEntry entry = Check(rank, suit);
    if (!entry.Accepted())
        return entry;
    TDealtCard step;
    step.Rank = rank;
    step.Suit = suit;
    Apply(step);
    // Steps undone earlier no longer fit the new history. A refused card returns above and leaves
    // them in place.
    FRedo.clear();
    return entry;
}

TCardEntry TShoe::Burn(int32_t rank, int32_t suit)
{
    TCardEntry entry = Check(rank, suit);
    if (entry.Accepted() && CurrentCoup())
        entry.Refusal = TRefusal::BurnInCoup;
    if (!entry.Accepted())
        return entry;
    TDealtCard step;
    step.Rank = rank;
    step.Suit = suit;
    step.Burned = true;
    // Assumes the customary burn; SetFaceDown can correct it afterwards. A 7 turned up takes 7
    // face-down cards: FCardsOut grows by 8, FCardsLeft by only 1 less, since the 7 is the only
    // card known.
    step.FaceDown = BurnFaceDown(rank);
    Apply(step);
    FRedo.clear();
    return entry;
}

// Corrects the newest step only, and only if it is a burn or unseen cards. For unseen cards just
// the increase must fit: going from 10 to 12 needs 2 more cards in the shoe.
bool TShoe::SetFaceDown(int32_t count)
{
    if (FSteps.empty() || !FSteps.back().Burned || count < 0)
        return false;
    // Unseen cards are all the step is: none of them would be no step at all.
    if (FSteps.back().Rank == 0 &&
        (count < 1 || count - FSteps.back().FaceDown > FTotal - FCardsOut))
        return false;
    TDealtCard step = FSteps.back();
    // Taking the step back and applying it anew also works out again whether the cut card is out.
    Revert();
    step.FaceDown = count;
    Apply(step);
    FRedo.clear();
    return true;
}

// Records cards that left between coups without being seen. The step keeps no rank, which is how
// Apply, Revert and SetFaceDown tell it from a burn with a card turned up.
bool TShoe::Unseen(int32_t count)
{
    if (count < 1 || CurrentCoup() || Ended() || count > FTotal - FCardsOut)
        return false;
    TDealtCard step;
    step.Burned = true;
    step.FaceDown = count;
    Apply(step);
    FRedo.clear();
    return true;
}

bool TShoe::Undo()
{
    if (FSteps.empty())
        return false;
    // Copied before Revert removes it. The last step undone ends up at the back, so Redo restores
    // steps in their original order.
    FRedo.push_back(FSteps.back());
    Revert();
    return true;
}

bool TShoe::Redo()
{
    if (FRedo.empty())
        return false;
    TDealtCard step = FRedo.back();
    FRedo.pop_back();
    // Needs no new check: FRedo survives only while the shoe is in the state this step was first
    // applied to. Calling Deal or Burn instead would clear the steps still to be redone.
    Apply(step);
    return true;
}

// Records the counts and the value of each bet as they stood before the coup's first card, so it
// must run before Apply takes that card off. The odds use the known counts: cards that left unseen
// could be any of those, so they stay in.
void TShoe::OpenCoup()
{
    TShoeCoup coup;
    coup.Number = static_cast<int32_t>(FCoups.size()) + 1;
    coup.LeftBefore = FLeft;
    coup.CardsLeftBefore = FCardsLeft;
    if (FCardsLeft >= kMinCards) {
        const TOutcomeDistribution outcomes = FTally->Distribute(FLeft.Values(), FCardsLeft);
        const TPairTally pairs = TracksSuits() ? TallyOpeningFor(FRules, FLeftCards, FCardsLeft)
                                               : TallyOpeningFor(FRules, FLeft, FCardsLeft);
        for (const TBetOdds& odds : EvaluateBets(FRules, outcomes, &pairs))
            coup.EvBefore.push_back(odds.Ev);
    } else {
        // Too few cards to evaluate a coup: NaN marks the values as unknown while keeping one
        // entry per bet.
        coup.EvBefore.assign(FRules.Bets.size(), std::numeric_limits<long double>::quiet_NaN());
    }
    FCoups.push_back(std::move(coup));
}

// Checks nothing itself; callers must have accepted the step. Coup and slot are worked out here,
// so whatever the given step holds for them is overwritten.
void TShoe::Apply(const TDealtCard& given)
{
    TDealtCard step = given;
    if (!step.Burned && !CurrentCoup())
        OpenCoup();
    // An unseen step has no card of its own: the known counts stay.
    const int32_t faceUp = step.Rank > 0 ? 1 : 0;
    if (faceUp) {
        --FLeft[step.Rank];
        --FCardsLeft;
        if (step.Suit != kNoSuit)
            --FLeftCards(step.Rank, step.Suit);
    }
    if (step.Burned) {
        step.Coup = 0;
        step.Slot = TSlot::None;
        FCardsOut += faceUp + step.FaceDown;
    } else {
        TShoeCoup& coup = FCoups.back();
        const std::vector<int32_t> values = coup.Values();
        step.Coup = coup.Number;
        // The member NextSlot hides the free function of that name, hence the "::". The slot
        // follows from the cards already in the coup, so it is asked before this card is added.
        step.Slot = ::NextSlot(values);
        assert(step.Slot != TSlot::None);
        coup.Dealt[static_cast<size_t>(coup.CardCount)] = step.Rank;
        coup.DealtSlots[static_cast<size_t>(coup.CardCount)] = step.Slot;
        coup.DealtSuits[static_cast<size_t>(coup.CardCount)] = step.Suit;
        ++coup.CardCount;
        // Asked again with the new card in: no next slot means the coup is finished. By then the
        // first four places of Dealt are filled, as the pair tests need.
        if (::NextSlot(coup.Values()) == TSlot::None) {
            coup.Complete = true;
            coup.Outcome = CoupOutcome(coup.Values());
            coup.PlayerPair = PlayerPairOf(coup.Dealt);
            coup.BankerPair = BankerPairOf(coup.Dealt);
        }
        ++FCardsOut;
    }
    // Set once, when the cut card first comes out; later steps must not push it further. If it
    // comes out during coup 60, or in a burn right after it, 60 coups have begun and coup 61 is
    // the last.
    if (FLastCoup == 0 && ::CutCardOut(FTotal, FSetup.CutCard, FCardsOut))
        FLastCoup = LastCoupAfterCut(static_cast<int32_t>(FCoups.size()));
    FSteps.push_back(step);
}

// Mirrors Apply, so a change to one needs its match in the other. FSteps must not be empty.
void TShoe::Revert()
{
    const TDealtCard step = FSteps.back();
    FSteps.pop_back();
    const int32_t faceUp = step.Rank > 0 ? 1 : 0;
    if (faceUp) {
        ++FLeft[step.Rank];
        ++FCardsLeft;
        if (step.Suit != kNoSuit)
            ++FLeftCards(step.Rank, step.Suit);
    }
    FCardsOut -= step.Burned ? faceUp + step.FaceDown : 1;
    if (!step.Burned) {
        TShoeCoup& coup = FCoups.back();
        // Lowered first, so that it indexes the card being removed.
        --coup.CardCount;
        coup.Dealt[static_cast<size_t>(coup.CardCount)] = 0;
        coup.DealtSuits[static_cast<size_t>(coup.CardCount)] = kNoSuit;
        coup.Complete = false;
        coup.Outcome = {};
        coup.PlayerPair = coup.BankerPair = false;
        // A coup without cards must go, or CurrentCoup would still report one in progress.
        if (coup.CardCount == 0)
            FCoups.pop_back();
    }
    // Forgotten only if the cut card is back in the shoe; if an earlier step brought it out, the
    // last coup stands.
    if (!::CutCardOut(FTotal, FSetup.CutCard, FCardsOut))
        FLastCoup = 0;
}

int32_t TShoe::CompleteCoups() const
{
    const auto begun = static_cast<int32_t>(FCoups.size());
    return CurrentCoup() ? begun - 1 : begun;
}

// Null between coups: none begun, or the newest complete.
const TShoeCoup* TShoe::CurrentCoup() const
{
    if (FCoups.empty() || FCoups.back().Complete)
        return nullptr;
    return &FCoups.back();
}

// Between coups the next card would be Player's first; whether one may still be dealt is for Ended
// to say.
TSlot TShoe::NextSlot() const
{
    const TShoeCoup* coup = CurrentCoup();
    return coup ? ::NextSlot(coup->Values()) : TSlot::Player1;
}

// With 416 cards, 14 behind the cut card and 400 out, 2 remain before it shows.
int32_t TShoe::CardsToCut() const
{
    return CardsToCutCard(FTotal, FSetup.CutCard, FCardsOut);
}

int32_t TShoe::LastCoup() const
{
    return FLastCoup;
}

bool TShoe::Ended() const
{
    // Without a cut card a coup in progress keeps the shoe open however few cards remain; between
    // coups, 3 cards left end it and 4 do not.
    if (FSetup.CutCard == kNoCutCard)
        return !CurrentCoup() && RunOutWithoutCut(FTotal - FCardsOut);
    return FLastCoup > 0 && CompleteCoups() >= FLastCoup;
}
