/*
 * Writes a shoe out as plain rows and deals it again from them, proving on the way that the rows
 * agree with each other. ReplayShoe reads and checks the shoe row, builds a shoe, feeds it the
 * card rows through ReplayCards and then lets CheckCoupRows rebuild the coup rows from the dealt
 * shoe and compare. The order matters: the set-up is checked before a shoe exists, and the coups
 * can be compared only after the last card is dealt. Each stage reports through a TReplayRefusal,
 * and the first one that is not Ok ends the replay.
 */
#include "ShoeRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

std::string Number(int64_t number)
{
    return std::to_string(number);
}

std::string RanksText(const TShoeCoup& coup, std::initializer_list<TSlot> slots)
{
    std::string text;
    for (const TSlot slot : slots) {
        const int32_t rank = coup.RankAt(slot);
        // Rank 0 is an empty slot. Skipping it before the separator is added gives a two-card hand
        // "4 5" with no trailing space.
        if (rank == 0)
            continue;
        if (!text.empty())
            text += ' ';
        text += RankName(rank);
    }
    return text;
}

TReplayRefusal Refusal(TReplayFault fault, int32_t row = 0)
{
    TReplayRefusal refusal;
    refusal.Fault = fault;
    refusal.Row = row;
    return refusal;
}

} // namespace

std::vector<TCardRow> CardRows(const TShoe& shoe)
{
    std::vector<TCardRow> rows;
    for (const TDealtCard& step : shoe.Steps()) {
        // Unseen cards are face-down rows alone; there is no face-up row before them.
        if (step.Rank > 0) {
            TCardRow card;
            // The number is taken from the rows written so far, so face-up and face-down rows
            // share one gapless sequence, which ReplayCards insists on.
            card.Seq = static_cast<int32_t>(rows.size()) + 1;
            card.Rank = step.Rank;
            card.Burned = step.Burned;
            card.Coup = step.Coup;
            card.Slot = step.Slot;
            card.Suit = step.Suit;
            rows.push_back(card);
        }
        // Face-down rows come directly after their burn, because ReplayCards counts them from
        // there. A burned K with two face-down cards at the start gives seq 1, 2 and 3, the last
        // two with rank 0. Coup, slot and suit keep their defaults.
        for (int32_t k = 0; step.Burned && k < step.FaceDown; ++k) {
            TCardRow faceDown;
            faceDown.Seq = static_cast<int32_t>(rows.size()) + 1;
            faceDown.Burned = true;
            rows.push_back(faceDown);
        }
    }
    return rows;
}

std::vector<TCoupRow> CoupRows(const TShoe& shoe)
{
    std::vector<TCoupRow> rows;
    for (const TShoeCoup& coup : shoe.Coups()) {
        // The coup in progress gets no row, though its cards do have card rows; a replay therefore
        // accepts cards after the last complete coup without asking for a coup row.
        if (!coup.Complete)
            break;
        rows.push_back({coup.Number,
                        RanksText(coup, {TSlot::Player1, TSlot::Player2, TSlot::Player3}),
                        RanksText(coup, {TSlot::Banker1, TSlot::Banker2, TSlot::Banker3}),
                        coup.Outcome.PlayerTotal, coup.Outcome.BankerTotal,
                        std::string(WinnerName(coup.Outcome.Winner()))});
    }
    return rows;
}

std::vector<TCoupFacts> CoupFactRows(const TShoe& shoe)
{
    std::vector<TCoupFacts> rows;
    const std::vector<TBet>& bets = shoe.Rules().Bets;
    for (const TShoeCoup& coup : shoe.Coups()) {
        if (!coup.Complete)
            break;
        TCoupFacts facts{coup.Number,
                         coup.Outcome.PlayerNatural(),
                         coup.Outcome.BankerNatural(),
                         coup.PlayerPair,
                         coup.BankerPair,
                         coup.CardsLeftBefore,
                         {}};
        // Bounded by both lists, since each EV is matched to its bet by index alone.
        for (size_t i = 0; i < bets.size() && i < coup.EvBefore.size(); ++i) {
            const long double ev = coup.EvBefore[i];
            // NaN marks an EV that could not be told. It becomes an empty value here, which also
            // keeps TEvRow comparable, as NaN never equals itself.
            facts.Evs.push_back(
                {std::string(bets[i].Def->Id),
                 std::isnan(ev) ? std::nullopt : std::optional<double>(static_cast<double>(ev))});
        }
        rows.push_back(std::move(facts));
    }
    return rows;
}

TShoeRow ShoeRowOf(const TShoeSetup& setup, std::string_view rulesText)
{
    return {setup.Decks, CountsText(setup.Counts), setup.CutCard, std::string(rulesText),
            setup.Suits};
}

std::string CountsText(const TRankCounts& counts)
{
    std::string text;
    for (const int32_t count : counts.ByRank) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(count);
    }
    return text;
}

// Runs of spaces count as one separator, and leading or trailing ones are ignored. The text must
// hold exactly kRanks numbers, placed in ByRank in the order read.
std::optional<TRankCounts> CountsOfText(std::string_view text)
{
    TRankCounts counts;
    int32_t read = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // The last word has no space after it, so find gives npos and min turns that into the
        // text's end. In "32 32" the words end at 2 and 5.
        const size_t end = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, end - at);
        at = end;
        // A sign is allowed, as every reader of these rows has allowed it.
        if (word.size() > 1 && word.front() == '+')
            word.remove_prefix(1);
        int32_t count = 0;
        // from_chars takes no plus sign, hence the strip above. It must also use up the whole
        // word: "3x" stops at the x and is refused, as is a number too big for int32_t. The read
        // >= kRanks test refuses a surplus number before it could be written past the array.
        const auto [last, error] = std::from_chars(word.data(), word.data() + word.size(), count);
        if (error != std::errc() || last != word.data() + word.size() || count < 0 ||
            read >= kRanks)
            return std::nullopt;
        counts.ByRank[static_cast<size_t>(read++)] = count;
    }
    if (read != kRanks)
        return std::nullopt;
    return counts;
}

TRuleSetOrError RulesOfText(std::string_view text)
{
    // Only the first character that is not white space picks the reader; the text itself is passed
    // on untrimmed. Empty or blank text goes to the preset lookup.
    const size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first != std::string_view::npos && text[first] == '{')
        return ParseRuleSet(text, "rules");
    std::optional<TRuleSet> preset = PresetRuleSet(text);
    if (!preset)
        return {std::nullopt, "no such rule set"};
    return {std::move(preset), {}};
}

std::string CardRowText(const TCardRow& card)
{
    if (card.Rank == 0)
        return "face down";
    // Catches kUnreadableRank and ranks above kRanks before they reach the name lookups below.
    if (card.Rank < 1 || card.Rank > kRanks)
        return "no card";
    // A suit outside 0 to kSuits - 1 leaves just the rank's name.
    if (card.Suit >= 0 && card.Suit < kSuits)
        return CardName(CardIndex(card.Rank, card.Suit));
    return std::string(RankName(card.Rank));
}

std::string CoupRowText(const TCoupRow& coup)
{
    return coup.PlayerCards + " | " + coup.BankerCards + ", " + Number(coup.PlayerTotal) + " to " +
           Number(coup.BankerTotal) + ", " + coup.Winner;
}

std::string ReplayRefusalText(const TReplayRefusal& refusal)
{
    const std::string row = Number(refusal.Row);
    // Builds a row from the refused entry's rank alone, with the suit left at kNoSuit. It is a
    // lambda so that the text is made only for the faults that quote a card.
    const auto card = [&refusal] { return CardRowText({0, refusal.Entry.Rank}); };
    switch (refusal.Fault) {
    case TReplayFault::None:
        return {};
    case TReplayFault::Decks:
        return "the decks are not a whole number";
    case TReplayFault::Counts:
        return "the counts are not thirteen whole numbers from 0";
    case TReplayFault::CutCard:
        return "the cut card is not a whole number";
    case TReplayFault::Setup:
        return SetupFaultText(refusal.Setup);
    case TReplayFault::Rules:
        return "the rules are neither a preset nor a rule file: " + refusal.Detail;
    case TReplayFault::FirstSeq:
        return "the cards begin at seq " + Number(refusal.Have) + ", not 1";
    case TReplayFault::SeqGap:
        // Row is the place where the sequence broke, and the rows before it did match. Seq 9 at
        // place 7 therefore reads as a skip from 6 to 9.
        return "the cards skip from seq " + Number(refusal.Row - int64_t{1}) + " to " +
               Number(refusal.Have);
    case TReplayFault::NoCard:
        return "card " + row + " is no card: its rank, burned, coup and slot do not fit";
    case TReplayFault::FaceDownAlone:
        return "card " + row + " is face down, yet no burn is before it";
    case TReplayFault::BurnRefused:
        return "card " + row + " (" + card() +
               ", burned) is not taken: " + RefusalText(refusal.Entry);
    case TReplayFault::FaceDown:
        return "card " + row + ": " + Number(refusal.Have) +
               " face down is more than the shoe holds";
    case TReplayFault::Slot:
        return "card " + row + " is written to " + std::string(SlotName(refusal.WrittenSlot)) +
               "; the cards before it give " + std::string(SlotName(refusal.DealtSlot));
    case TReplayFault::Coup:
        return "card " + row + " is written to coup " + Number(refusal.Have) + "; it is in coup " +
               Number(refusal.Want);
    case TReplayFault::CardRefused:
        return "card " + row + " (" + card() + ") is not taken: " + RefusalText(refusal.Entry);
    case TReplayFault::CoupMissing:
        return "coup " + row + " is complete in the cards but has no coup row";
    case TReplayFault::CoupExtra:
        return "coup row " + row + " has no complete coup in the cards";
    case TReplayFault::CoupNumber:
        return "coup row " + row + " stands where coup " + Number(refusal.Want) + " should";
    case TReplayFault::CoupDiffers:
        return "coup " + row + " is written as " + CoupRowText(refusal.WrittenCoup) +
               "; its cards give " + CoupRowText(refusal.DealtCoup);
    }
    return {};
}

// Takes the rows in one pass and asks the shoe itself what comes next, so a row is compared with
// the state left by the rows before it. The shoe is changed as it goes and is not rolled back on a
// refusal.
TReplayRefusal ReplayCards(std::span<const TCardRow> cards, TShoe& shoe)
{
    for (size_t i = 0; i < cards.size(); ++i) {
        const TCardRow& card = cards[i];
        const int32_t row = static_cast<int32_t>(i) + 1;
        // The expected seq is the row's own place, so a repeated or backward seq is caught here
        // too: a second seq 3 at place 4 is a SeqGap.
        if (card.Seq != row) {
            TReplayRefusal refusal =
                Refusal(i == 0 ? TReplayFault::FirstSeq : TReplayFault::SeqGap, row);
            refusal.Have = card.Seq;
            refusal.Want = row;
            return refusal;
        }
        // Must come before the branches below, which would hand this rank to Burn or Deal.
        if (card.Rank == kUnreadableRank)
            return Refusal(TReplayFault::NoCard, row);
        // These cards were already given to the shoe by the look-ahead at their burn. The row is
        // visited again only for its seq and its place; in a run of them each follows a burned
        // row, so the first must follow a face-up burn.
        if (card.Burned && card.Rank == 0) {
            // Counted with the face-up card before it, which must be a burn too.
            if (i == 0 || !cards[i - 1].Burned)
                return Refusal(TReplayFault::FaceDownAlone, row);
            continue;
        }
        if (card.Burned) {
            // Counts the face-down rows that directly follow, without moving i. A burn at row 1
            // followed by face-down rows 2 to 11 gives 10.
            int32_t faceDown = 0;
            while (i + 1 + static_cast<size_t>(faceDown) < cards.size() &&
                   cards[i + 1 + static_cast<size_t>(faceDown)].Burned &&
                   cards[i + 1 + static_cast<size_t>(faceDown)].Rank == 0)
                ++faceDown;
            const TCardEntry entry = shoe.Burn(card.Rank, card.Suit);
            if (!entry.Accepted()) {
                TReplayRefusal refusal = Refusal(TReplayFault::BurnRefused, row);
                refusal.Entry = entry;
                return refusal;
            }
            // Called after Burn, as the count belongs to the card just burned, and also when it is
            // 0. A refusal names the burn's row, not a face-down one.
            if (!shoe.SetFaceDown(faceDown)) {
                TReplayRefusal refusal = Refusal(TReplayFault::FaceDown, row);
                refusal.Have = faceDown;
                return refusal;
            }
            continue;
        }
        // Both are read before Deal, which moves the shoe on. With three complete coups, the next
        // card must be written to coup 4, whichever of that coup's slots it fills.
        const TSlot slot = shoe.NextSlot();
        const int32_t coup = shoe.CompleteCoups() + 1;
        if (slot != card.Slot) {
            TReplayRefusal refusal = Refusal(TReplayFault::Slot, row);
            refusal.WrittenSlot = card.Slot;
            refusal.DealtSlot = slot;
            return refusal;
        }
        if (card.Coup != coup) {
            TReplayRefusal refusal = Refusal(TReplayFault::Coup, row);
            refusal.Have = card.Coup;
            refusal.Want = coup;
            return refusal;
        }
        const TCardEntry entry = shoe.Deal(card.Rank, card.Suit);
        if (!entry.Accepted()) {
            TReplayRefusal refusal = Refusal(TReplayFault::CardRefused, row);
            refusal.Entry = entry;
            return refusal;
        }
    }
    return {};
}

TReplayRefusal CheckCoupRows(std::span<const TCoupRow> coups, const TShoe& shoe)
{
    const std::vector<TCoupRow> dealt = CoupRows(shoe);
    // Runs to the end of the longer list, so a surplus on either side is found. Two written rows
    // against three complete coups give CoupMissing at i = 2, with the third coup's number.
    for (size_t i = 0; i < coups.size() || i < dealt.size(); ++i) {
        if (i >= coups.size())
            return Refusal(TReplayFault::CoupMissing, dealt[i].Number);
        if (i >= dealt.size())
            return Refusal(TReplayFault::CoupExtra, coups[i].Number);
        // Tested before the full comparison, which covers Number as well and would report a
        // misplaced row as CoupDiffers.
        if (coups[i].Number != dealt[i].Number) {
            TReplayRefusal refusal = Refusal(TReplayFault::CoupNumber, coups[i].Number);
            refusal.Have = coups[i].Number;
            refusal.Want = dealt[i].Number;
            return refusal;
        }
        // The numbers agree by now, so the difference lies in the cards, the totals or the winner.
        if (!(coups[i] == dealt[i])) {
            TReplayRefusal refusal = Refusal(TReplayFault::CoupDiffers, dealt[i].Number);
            refusal.WrittenCoup = coups[i];
            refusal.DealtCoup = dealt[i];
            return refusal;
        }
    }
    return {};
}

TReplayed ReplayShoe(const TShoeRow& row, std::span<const TCardRow> cards,
                     std::span<const TCoupRow> coups, const TCompiledTally& tally)
{
    // Leaves Shoe empty, so a caller gets either a shoe or a reason.
    const auto refuse = [](TReplayRefusal refusal) {
        TReplayed replayed;
        replayed.Refusal = std::move(refusal);
        return replayed;
    };
    // Decks and CutCard are optional and are dereferenced for the set-up below, so each absence
    // has to return first.
    if (!row.Decks)
        return refuse(Refusal(TReplayFault::Decks));
    const std::optional<TRankCounts> counts = CountsOfText(row.Counts);
    if (!counts)
        return refuse(Refusal(TReplayFault::Counts));
    if (!row.CutCard)
        return refuse(Refusal(TReplayFault::CutCard));
    const TShoeSetup setup{*row.Decks, *counts, *row.CutCard, row.Suits};
    // Checked exactly as a new shoe is: TShoe would refuse it, and counts
    // nobody checked could overflow the engine's sums.
    if (const TSetupCheck check = CheckSetup(setup); !check.Ok()) {
        TReplayRefusal refusal = Refusal(TReplayFault::Setup);
        refusal.Setup = check;
        return refuse(std::move(refusal));
    }
    TRuleSetOrError rules = RulesOfText(row.Rules);
    if (!rules.Rules) {
        TReplayRefusal refusal = Refusal(TReplayFault::Rules);
        refusal.Detail = std::move(rules.Error);
        return refuse(std::move(refusal));
    }
    // A new shoe, as ReplayCards needs one with nothing dealt. It stays local until both checks
    // pass, so a half-dealt shoe never leaves this function.
    TShoe shoe(setup, std::move(*rules.Rules), tally);
    if (TReplayRefusal refusal = ReplayCards(cards, shoe); !refusal.Ok())
        return refuse(std::move(refusal));
    if (TReplayRefusal refusal = CheckCoupRows(coups, shoe); !refusal.Ok())
        return refuse(std::move(refusal));
    TReplayed replayed;
    replayed.Shoe.emplace(std::move(shoe));
    return replayed;
}
