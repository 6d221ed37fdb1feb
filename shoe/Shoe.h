// shoe/Shoe.h — a shoe dealt card by card, as a live table deals it.
//
// The shoe starts from thirteen rank counts and takes one card at a time. A
// coup card goes to the slot the drawing rules name (NextSlot, the one place
// they live), and the coup is complete as soon as the rules call for no more
// cards; the next card opens the next coup. At the moment a coup opens, the
// shoe records how each bet of its rule set stood, so a finished coup carries
// its cards by slot, its outcome, its pairs and the EVs it was dealt against.
//
// A burn is a face-up card, known and counted out, followed by face-down cards
// (as many as DealingRule.h says, adjustable). Face-down cards stay in the
// known counts, since nothing is known about them, but they have left the shoe
// and so move the cut card closer. When the cut card is out and which coup is
// the last are DealingRule.h's too; once the last coup is complete the shoe is
// over and takes no more cards.
//
// A shoe of full decks may track suits: each face-up card is then given with
// its suit, so that the bets on one card twice over (Perfect Pair) are priced
// from the cards left by card. Face-down and unseen cards stay unknown.
//
// Every step (a coup card, or a burn with its face-down cards) can be undone
// and redone, across coups, back to the start. A card of a rank with none left
// is refused with the reason as a value; the counts never go negative.
#pragma once

#include "Bets.h"
#include "CompiledTally.h"
#include "DealingRule.h"
#include "DrawingRules.h"
#include "Outcome.h"
#include "Ranks.h"
#include "Suits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t kDefaultDecks = 8;
inline constexpr int32_t kMaxDecks = 8;
inline constexpr int32_t kDefaultCutCard = 14;
inline constexpr int32_t kNoSuit = -1;

// How a shoe starts: Decks full decks, or (Decks 0) any thirteen counts.
struct TShoeSetup
{
    int32_t Decks = kDefaultDecks;
    TRankCounts Counts = TRankCounts::Decks(kDefaultDecks);
    int32_t CutCard = kDefaultCutCard; // cards behind the cut card; kNoCutCard for none
    bool Suits = false;                // each face-up card comes with its suit; full decks only

    [[nodiscard]] static TShoeSetup FromDecks(int32_t decks, int32_t cutCard = kDefaultCutCard,
                                              bool suits = false)
    {
        return {decks, TRankCounts::Decks(decks), cutCard, suits};
    }
};

// What keeps a shoe from starting from a set-up.
enum class TSetupFault : int8_t
{
    None,
    Decks,         // not from 0 to kMaxDecks; Number is kMaxDecks
    CountsOfDecks, // the counts are not those of Number full decks
    NegativeCount, // a count is below 0
    TooFewCards,   // fewer than Number (kMinCards) cards
    TooManyCards,  // more than Number (the cards of kMaxDecks decks) cards
    CutCard,       // the cut card lies outside 1 to Number cards from the end
    SuitsOfCounts, // suits are tracked only for full decks, whose suits are known
};

struct TSetupCheck
{
    TSetupFault Fault = TSetupFault::None;
    int64_t Number = 0; // the bound or the decks the fault names

    [[nodiscard]] bool Ok() const { return Fault == TSetupFault::None; }
    friend bool operator==(const TSetupCheck&, const TSetupCheck&) = default;
};

// Whether a shoe can start from setup: the decks (0 to kMaxDecks, their counts
// those of full decks), the counts (none negative, at least kMinCards and at
// most the cards of kMaxDecks decks) and the cut card (none, or with at least
// kMinCards cards in front of it). A shoe read back from a store is checked
// exactly as a new one is. The fault comes back as a value, so that the window
// can say it in its own language.
[[nodiscard]] TSetupCheck CheckSetup(const TShoeSetup& setup);
// The fault in plain English, e.g. "a count is negative"; empty for none.
[[nodiscard]] std::string SetupFaultText(const TSetupCheck& check);
// SetupFaultText(CheckSetup(setup)): empty when a shoe can start from setup.
[[nodiscard]] std::string CheckShoeSetup(const TShoeSetup& setup);

// "P1", "B1", "P2", "B2", "P3", "B3"; empty for TSlot::None.
[[nodiscard]] std::string_view SlotName(TSlot slot);
// The slot a name stands for, TSlot::None when it stands for none.
[[nodiscard]] TSlot SlotOfName(std::string_view name);

// One card out of the shoe. A face-down burned card has rank 0.
struct TDealtCard
{
    int32_t Rank = 0;
    int32_t Suit = kNoSuit; // when the shoe tracks suits
    bool Burned = false;
    int32_t Coup = 0;         // 1-based; 0 for a burned card
    TSlot Slot = TSlot::None; // None for a burned card
    int32_t FaceDown = 0;     // for a face-up burned card: the face-down cards after it

    friend bool operator==(const TDealtCard&, const TDealtCard&) = default;
};

struct TShoeCoup
{
    int32_t Number = 0;                // 1-based
    std::array<int32_t, 6> Dealt{};    // ranks in dealing order
    std::array<TSlot, 6> DealtSlots{}; // the slot of each
    std::array<int32_t, 6> DealtSuits = {kNoSuit, kNoSuit, kNoSuit, kNoSuit, kNoSuit, kNoSuit};
    int32_t CardCount = 0; // how many of Dealt are in
    bool Complete = false;
    // How the shoe stood when the coup opened.
    TRankCounts LeftBefore;
    int32_t CardsLeftBefore = 0;
    std::vector<long double> EvBefore; // by bet of the rule set; NaN when unknown

    // Set once complete.
    TOutcome Outcome{};
    bool PlayerPair = false;
    bool BankerPair = false;

    // The rank in a slot, 0 when the slot is empty.
    [[nodiscard]] int32_t RankAt(TSlot slot) const;
    // The suit in a slot, kNoSuit when the slot is empty or suits are not tracked.
    [[nodiscard]] int32_t SuitAt(TSlot slot) const;
    // The values dealt so far, in dealing order: what NextSlot and the engine take.
    [[nodiscard]] std::vector<int32_t> Values() const;
    [[nodiscard]] std::vector<int32_t> Ranks() const;
    // By CardIndex, for a shoe that tracks suits.
    [[nodiscard]] std::vector<int32_t> Cards() const;
    // Totals of the cards dealt so far to each side.
    [[nodiscard]] int32_t PlayerTotal() const;
    [[nodiscard]] int32_t BankerTotal() const;
};

enum class TRefusal : int8_t
{
    None,
    NoRank,          // not a rank
    NoneLeft,        // no card of that rank left
    Empty,           // no card at all left in the shoe
    BurnInCoup,      // a burn while a coup is being dealt
    ShoeOver,        // the shoe's last coup is complete
    NoSuit,          // the shoe tracks suits and the card came without one, or with one it is not
    NoneOfCardLeft,  // no card of that rank and suit left
    SuitsNotTracked, // a suit given to a shoe that does not track them
};

struct TCardEntry
{
    TRefusal Refusal = TRefusal::None;
    int32_t Rank = 0;
    int32_t Suit = kNoSuit;

    [[nodiscard]] bool Accepted() const { return Refusal == TRefusal::None; }
};

// The refusal in plain English, e.g. "no K left"; the window has its own translations.
[[nodiscard]] std::string RefusalText(const TCardEntry& entry);

class TShoe
{
public:
    // tally must outlive the shoe; it is shared by every shoe of the program.
    // Throws std::invalid_argument when CheckShoeSetup refuses setup.
    TShoe(const TShoeSetup& setup, TRuleSet rules, const TCompiledTally& tally);

    // A coup card; a shoe that tracks suits needs the suit, another takes none.
    TCardEntry Deal(int32_t rank, int32_t suit = kNoSuit);
    // A face-up burned card, followed by BurnFaceDown(rank) face-down cards.
    TCardEntry Burn(int32_t rank, int32_t suit = kNoSuit);
    // Changes the face-down cards of the last step, when it is a burn; false otherwise.
    bool SetFaceDown(int32_t count);
    // count cards out that nobody saw, as when a shoe is joined part-way: a
    // step of face-down cards with no face-up card before them (a TDealtCard
    // burned, of rank 0). Like face-down burns they stay in the known counts
    // and bring the cut card closer. Only between coups, and at most the cards
    // still in the shoe; false, changing nothing, otherwise.
    bool Unseen(int32_t count);

    bool Undo();
    bool Redo();
    [[nodiscard]] bool CanUndo() const { return !FSteps.empty(); }
    [[nodiscard]] bool CanRedo() const { return !FRedo.empty(); }

    [[nodiscard]] const TShoeSetup& Setup() const { return FSetup; }
    [[nodiscard]] const TRuleSet& Rules() const { return FRules; }
    [[nodiscard]] const TCompiledTally& Tally() const { return *FTally; }

    // The known cards still in the shoe (face-down burned cards among them).
    [[nodiscard]] const TRankCounts& Left() const { return FLeft; }
    [[nodiscard]] bool TracksSuits() const { return FSetup.Suits; }
    // The same by card, when the shoe tracks suits.
    [[nodiscard]] const TSuitCounts& LeftCards() const { return FLeftCards; }
    [[nodiscard]] int32_t CardsLeft() const { return FCardsLeft; }
    // Cards the shoe started with.
    [[nodiscard]] int32_t Total() const { return FTotal; }
    // Cards out of the shoe, face-down ones included.
    [[nodiscard]] int32_t CardsOut() const { return FCardsOut; }

    // The steps in order: each coup card, and each face-up burned card
    // carrying its face-down count.
    [[nodiscard]] std::span<const TDealtCard> Steps() const { return FSteps; }
    // Every coup begun, the last one possibly in progress.
    [[nodiscard]] std::span<const TShoeCoup> Coups() const { return FCoups; }
    [[nodiscard]] int32_t CompleteCoups() const;
    // The coup being dealt, or nullptr between coups.
    [[nodiscard]] const TShoeCoup* CurrentCoup() const;
    // The slot the next coup card fills.
    [[nodiscard]] TSlot NextSlot() const;

    // Cards still to come out before the cut card does; 0 once it is out.
    [[nodiscard]] int32_t CardsToCut() const;
    [[nodiscard]] bool CutCardOut() const
    {
        return ::CutCardOut(FTotal, FSetup.CutCard, FCardsOut);
    }
    // The last coup of the shoe once the cut card is out, else 0.
    [[nodiscard]] int32_t LastCoup() const;
    // The last coup is complete, or without a cut card too few cards are left
    // for another coup: the shoe takes no more cards.
    [[nodiscard]] bool Ended() const;

private:
    void Apply(const TDealtCard& step);
    void Revert();
    TCardEntry Check(int32_t rank, int32_t suit) const;
    void OpenCoup();

    TShoeSetup FSetup;
    TRuleSet FRules;
    const TCompiledTally* FTally;
    TRankCounts FLeft;
    TSuitCounts FLeftCards; // when tracking suits
    int32_t FCardsLeft = 0;
    int32_t FTotal = 0;
    int32_t FCardsOut = 0;
    int32_t FLastCoup = 0; // 0 until the cut card is out
    std::vector<TDealtCard> FSteps;
    std::vector<TDealtCard> FRedo; // the most recently undone last
    std::vector<TShoeCoup> FCoups;
};
