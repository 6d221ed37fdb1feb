// shoe/ShoeRecord.h — a shoe as rows of a store, and the shoe dealt again from them.
//
// A shoe is kept as one shoe row (its decks, its thirteen starting counts as
// text, its rules as text, its cut card), one card row per card out of the
// shoe in order (a face-down burned card is a row of its own, with no rank)
// and one coup row per complete coup. CardRows and CoupRows give the rows a
// shoe is written as; ReplayShoe goes the other way, and it is the only way
// back: the shoe row is checked as a new shoe is (CheckSetup), the rules must
// read as a preset or a rule file, every card row must be the card the shoe
// dealt so far takes next (seq from 1 without a gap, the slot and coup the
// cards before it give) and the coup rows must be those its complete coups
// make. Rows that do not come back with the first one that does not fit and
// why, as a value (TReplayRefusal), in plain English through
// ReplayRefusalText and in the window's language through the table's own
// texts.
//
// Beside each coup row stand its facts (TCoupFacts: the naturals, the pairs,
// the cards left before it and the EV of every bet then), for reading the
// shoe back in a query; they are what the shoe gives, never what deals it
// again, so ReplayShoe does not take them.
//
// Nothing here knows how the rows are stored; the journal reads and writes
// them in SQLite.
#pragma once

#include "RuleFile.h"
#include "Shoe.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The rank of a card row that holds no rank, or whose columns disagree with
// its kind (a burn with a slot, a coup card without one): it replays as nothing.
inline constexpr int32_t kUnreadableRank = -1;

// A card row; Rank 0 for a face-down card.
struct TCardRow
{
    int32_t Seq = 0; // 1-based order out of the shoe
    int32_t Rank = 0;
    bool Burned = false;
    int32_t Coup = 0; // 0 for a burned card
    TSlot Slot = TSlot::None;
    int32_t Suit = kNoSuit; // a face-up card of a shoe that tracks suits

    friend bool operator==(const TCardRow&, const TCardRow&) = default;
};

// A coup row.
struct TCoupRow
{
    int32_t Number = 0;
    std::string PlayerCards; // "4 5"
    std::string BankerCards;
    int32_t PlayerTotal = 0;
    int32_t BankerTotal = 0;
    std::string Winner; // banker, player or tie

    friend bool operator==(const TCoupRow&, const TCoupRow&) = default;
};

// The EV one bet had before a coup; none when too few cards were left to tell.
struct TEvRow
{
    std::string Bet; // the bet's id: dragon7
    std::optional<double> Ev;

    friend bool operator==(const TEvRow&, const TEvRow&) = default;
};

// What a complete coup shows beside its row: the same as its CSV export.
struct TCoupFacts
{
    int32_t Number = 0;
    bool PlayerNatural = false;
    bool BankerNatural = false;
    bool PlayerPair = false;
    bool BankerPair = false;
    int32_t CardsLeft = 0;   // the known cards left before the coup
    std::vector<TEvRow> Evs; // one per bet of the rule set, in its order

    friend bool operator==(const TCoupFacts&, const TCoupFacts&) = default;
};

// The columns of a shoe row that make the shoe, as stored: a number column
// that held no whole number is none.
struct TShoeRow
{
    std::optional<int32_t> Decks;
    std::string Counts; // CountsText
    std::optional<int32_t> CutCard;
    std::string Rules; // a preset name, or a rule file's JSON
    bool Suits = false;
};

// The rows a shoe is written as, in order.
[[nodiscard]] std::vector<TCardRow> CardRows(const TShoe& shoe);
// One row per complete coup.
[[nodiscard]] std::vector<TCoupRow> CoupRows(const TShoe& shoe);
// The facts of each complete coup, as CoupRows gives its rows.
[[nodiscard]] std::vector<TCoupFacts> CoupFactRows(const TShoe& shoe);
// The shoe row of a shoe begun from setup with rulesText.
[[nodiscard]] TShoeRow ShoeRowOf(const TShoeSetup& setup, std::string_view rulesText);

// The thirteen counts as stored: "32 32 ... 32".
[[nodiscard]] std::string CountsText(const TRankCounts& counts);
// Thirteen whole numbers from 0, separated by spaces; none for anything else.
[[nodiscard]] std::optional<TRankCounts> CountsOfText(std::string_view text);

// The rule set a stored text names: a rule file's JSON when it begins with
// "{", else a preset's name ("no such rule set" when it names none).
[[nodiscard]] TRuleSetOrError RulesOfText(std::string_view text);

// Why rows make no shoe. Row is the 1-based card row (its place, not the seq
// it holds) or the coup number the fault concerns.
enum class TReplayFault : int8_t
{
    None,
    Decks,         // the decks are not a whole number
    Counts,        // the counts are not thirteen whole numbers from 0
    CutCard,       // the cut card is not a whole number
    Setup,         // a set-up no new shoe may have: Setup says why
    Rules,         // neither a preset nor a rule file: Detail is the reader's reason
    FirstSeq,      // the cards begin at seq Have, not 1
    SeqGap,        // the seq skips from Row - 1 to Have
    NoCard,        // card Row is no card
    FaceDownAlone, // card Row is face down with no burn before it
    BurnRefused,   // the burn at card Row is refused: Entry says why
    FaceDown,      // the burn at card Row has Have face-down cards, more than the shoe holds
    Slot,          // card Row is written to WrittenSlot; the cards before it give DealtSlot
    Coup,          // card Row is written to coup Have; it is in coup Want
    CardRefused,   // card Row is refused: Entry says why
    CoupMissing,   // coup Row is complete in the cards but has no row
    CoupExtra,     // coup row Row has no complete coup in the cards
    CoupNumber,    // coup row Row stands where coup Want should
    CoupDiffers,   // coup Row is written as WrittenCoup; its cards give DealtCoup
};

struct TReplayRefusal
{
    TReplayFault Fault = TReplayFault::None;
    int32_t Row = 0;
    int32_t Have = 0;
    int32_t Want = 0;
    TSlot WrittenSlot = TSlot::None;
    TSlot DealtSlot = TSlot::None;
    TCardEntry Entry;
    TSetupCheck Setup;
    std::string Detail;
    TCoupRow WrittenCoup;
    TCoupRow DealtCoup;

    [[nodiscard]] bool Ok() const { return Fault == TReplayFault::None; }
};

// The refusal in plain English, e.g. "card 5 (K) is not taken: no K left".
[[nodiscard]] std::string ReplayRefusalText(const TReplayRefusal& refusal);
// "4 5 | K 2, 9 to 2, player": a coup row as the refusals quote it.
[[nodiscard]] std::string CoupRowText(const TCoupRow& coup);
// "K", "face down", or "no card" for a rank that is none.
[[nodiscard]] std::string CardRowText(const TCardRow& card);

// Deals the cards of rows onto shoe, which must be as it began; the first row
// that does not fit comes back, and shoe is then dealt up to it.
[[nodiscard]] TReplayRefusal ReplayCards(std::span<const TCardRow> cards, TShoe& shoe);
// None when the coup rows are those the shoe's complete coups make.
[[nodiscard]] TReplayRefusal CheckCoupRows(std::span<const TCoupRow> coups, const TShoe& shoe);

struct TReplayed
{
    std::optional<TShoe> Shoe;
    TReplayRefusal Refusal; // when Shoe is none
};

// A stored shoe dealt again from its rows; none, with the first thing that
// does not fit, when its set-up, its rules or its rows do not make a shoe. No
// shoe is built from a set-up that was not checked. tally must outlive the shoe.
[[nodiscard]] TReplayed ReplayShoe(const TShoeRow& row, std::span<const TCardRow> cards,
                                   std::span<const TCoupRow> coups, const TCompiledTally& tally);
