// A shoe as stored rows: the rows a shoe is written as, the counts and rule
// texts, every shoe dealt again from its rows exactly, and rows that must not
// make a shoe refused with the first one that does not fit and why.
#include "ShoeRecord.h"

#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One deck, 43 cards behind the cut card: a burned 2 (two face down), coups 1
// and 2, and the first card of coup 3. Rows 1 to 3 are the burn, 4 to 7 coup 1,
// 8 to 12 coup 2, 13 coup 3.
TShoe ShortShoe()
{
    // With 43 of 52 cards behind it, the cut card has nine in front. The burn takes three and coup
    // 1 four, so it comes out during coup 2, and coup 3 is the last. Tests below index these rows
    // by position, so a change to the cards here shifts what they damage.
    TShoe shoe(TShoeSetup::FromDecks(1, 43), Rules(), Compiled());
    EXPECT_TRUE(shoe.Burn(2).Accepted());
    DealAll(shoe, "4 K 5 2  3 2 3 3 4  4");
    return shoe;
}

// Kings only and no cut card: one coup of six cards, and two left, too few for another.
TShoe KingShoe()
{
    TShoe shoe(OneRankShoe(kKing, 8), Rules(), Compiled());
    // A King counts 0, so neither side has a natural or may stand: both draw, and the coup takes
    // its full six cards.
    DealAll(shoe, "K K K K K K");
    return shoe;
}

// Everything a shoe is rebuilt from, held as plain values so that a test can change one field
// between Store and Replay.
struct TStored
{
    TShoeRow Row;
    std::vector<TCardRow> Cards;
    std::vector<TCoupRow> Coups;
};

// The rules text is the caller's, not derived from the shoe. ExpectSameShoe compares rule names,
// so the default must name the same set that Rules() builds.
TStored Store(const TShoe& shoe, const char* rules = "standard")
{
    return {ShoeRowOf(shoe.Setup(), rules), CardRows(shoe), CoupRows(shoe)};
}

// The refusal is handed back unchecked, so that the same call serves tests that expect a shoe and
// tests that expect none.
TReplayed Replay(const TStored& stored)
{
    return ReplayShoe(stored.Row, stored.Cards, stored.Coups, Compiled());
}

// Compares the steps first, then the state that follows from them, then the rows written anew. A
// replay that reached the same counts by other steps would still fail.
void ExpectSameShoe(const TShoe& again, const TShoe& shoe)
{
    // The form with both ends also fails on a different number of steps, not just on a differing
    // one.
    EXPECT_TRUE(std::equal(again.Steps().begin(), again.Steps().end(), shoe.Steps().begin(),
                           shoe.Steps().end()));
    EXPECT_EQ(again.Left(), shoe.Left());
    EXPECT_EQ(again.CardsOut(), shoe.CardsOut());
    EXPECT_EQ(again.CompleteCoups(), shoe.CompleteCoups());
    EXPECT_EQ(again.NextSlot(), shoe.NextSlot());
    EXPECT_EQ(again.CutCardOut(), shoe.CutCardOut());
    EXPECT_EQ(again.LastCoup(), shoe.LastCoup());
    EXPECT_EQ(again.Ended(), shoe.Ended());
    EXPECT_EQ(again.Setup().Decks, shoe.Setup().Decks);
    EXPECT_EQ(again.Setup().Counts, shoe.Setup().Counts);
    EXPECT_EQ(again.Setup().CutCard, shoe.Setup().CutCard);
    // Rule sets are compared by name alone; the bets of a replayed rule file are counted
    // separately in the test that replays one.
    EXPECT_EQ(again.Rules().Name, shoe.Rules().Name);
    EXPECT_EQ(CardRows(again), CardRows(shoe));
    EXPECT_EQ(CoupRows(again), CoupRows(shoe));
}

TEST(ShoeRecord, ShoeIsWrittenAsItsRows)
{
    const TShoe shoe = ShortShoe();
    // Burned rows belong to coup 0 and no slot, and rank 0 marks a face-down card. In coup 2 the
    // slot goes from Banker2 straight to Banker3, because Player stands on 3 + 3 = 6.
    const std::vector<TCardRow> cards = {
        {1, 2, true, 0, TSlot::None},         {2, 0, true, 0, TSlot::None},
        {3, 0, true, 0, TSlot::None},         {4, 4, false, 1, TSlot::Player1},
        {5, kKing, false, 1, TSlot::Banker1}, {6, 5, false, 1, TSlot::Player2},
        {7, 2, false, 1, TSlot::Banker2},     {8, 3, false, 2, TSlot::Player1},
        {9, 2, false, 2, TSlot::Banker1},     {10, 3, false, 2, TSlot::Player2},
        {11, 3, false, 2, TSlot::Banker2},    {12, 4, false, 2, TSlot::Banker3},
        {13, 4, false, 3, TSlot::Player1},
    };
    EXPECT_EQ(CardRows(shoe), cards);
    // The coup in progress has no row yet.
    const std::vector<TCoupRow> coups = {{1, "4 5", "K 2", 9, 2, "player"},
                                         {2, "3 3", "2 3 4", 6, 9, "banker"}};
    EXPECT_EQ(CoupRows(shoe), coups);

    // The row is made from the setup, so the counts are those of the full deck although thirteen
    // cards are out. The rules text is stored as passed: "ez" here, whatever rules the shoe was
    // dealt under.
    const TShoeRow row = ShoeRowOf(shoe.Setup(), "ez");
    EXPECT_EQ(row.Decks, 1);
    EXPECT_EQ(row.Counts, "4 4 4 4 4 4 4 4 4 4 4 4 4");
    EXPECT_EQ(row.CutCard, 43);
    EXPECT_EQ(row.Rules, "ez");
}

TEST(ShoeRecord, CountsText)
{
    TRankCounts mixed;
    // Each rank gets a count of its own, from 1 * 3 - 3 = 0 for the Ace to 13 * 3 - 3 = 36 for the
    // King, so that two ranks written in the wrong order would show, and a zero must be written
    // too.
    for (int32_t rank = kAce; rank <= kKing; ++rank)
        mixed[rank] = rank * 3 - 3;
    EXPECT_EQ(CountsText(TRankCounts::Decks(8)), "32 32 32 32 32 32 32 32 32 32 32 32 32");
    EXPECT_EQ(CountsText(mixed), "0 3 6 9 12 15 18 21 24 27 30 33 36");
    EXPECT_EQ(CountsOfText(CountsText(mixed)), mixed);

    struct TCase
    {
        const char* Text;
        bool Reads;
    };
    // What reads is exactly thirteen whole numbers from 0, parted by spaces, with a plus sign
    // allowed. A word must be a number to its last character, so "4x" and "4.0" spoil the whole
    // text.
    const TCase cases[] = {
        {"4 4 4 4 4 4 4 4 4 4 4 4 4", true},
        {"  4 4 4 4  4 4 4 4 4 4 4 4 4 ", true}, // spaces around and between words
        {"+4 4 4 4 4 4 4 4 4 4 4 4 4", true},
        {"4 4 4 4 4 4 4 4 4 4 4 4", false},     // twelve
        {"4 4 4 4 4 4 4 4 4 4 4 4 4 4", false}, // fourteen
        {"4 4 4 4 4 4 4 4 4 4 4 4 -1", false},
        {"4 4 4 4 4 4 4 4 4 4 4 4 9999999999", false}, // wider than an int32_t
        {"4 4 4 4 4 4 4 4 4 4 4 4 x", false},
        {"4 4 4 4 4 4 4 4 4 4 4 4 4x", false},
        {"4 4 4 4 4 4 4 4 4 4 4 4 4.0", false},
        {"4,4,4,4,4,4,4,4,4,4,4,4,4", false},
        {"+", false},
        {"", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<TRankCounts> counts = CountsOfText(c.Text);
        EXPECT_EQ(counts.has_value(), c.Reads);
        if (counts) {
            // One expected value is enough, because every text in the table that reads is some
            // spelling of thirteen fours.
            EXPECT_EQ(*counts, TRankCounts::Decks(1));
        }
    }
}

TEST(ShoeRecord, RulesOfText)
{
    const TRuleSetOrError preset = RulesOfText("tiger");
    ASSERT_TRUE(preset.Rules) << preset.Error;
    EXPECT_EQ(preset.Rules->Name, PresetRuleSet("tiger")->Name);
    EXPECT_EQ(preset.Rules->Bets.size(), PresetRuleSet("tiger")->Bets.size());

    // Blanks before the brace are allowed for a rule file, unlike before a preset's name below. A
    // bet may be a bare id or an object that sets its own pays.
    const TRuleSetOrError file =
        RulesOfText(" \n{\"name\": \"House\", \"bets\": [\"banker\", {\"id\": \"tie\", \"pays\": "
                    "{\"win\": 9}}]}");
    ASSERT_TRUE(file.Rules) << file.Error;
    EXPECT_EQ(file.Rules->Name, "House");
    ASSERT_EQ(file.Rules->Bets.size(), size_t{2});

    const TRuleSetOrError unknown = RulesOfText("no_such_preset");
    EXPECT_FALSE(unknown.Rules);
    EXPECT_EQ(unknown.Error, "no such rule set");
    // A preset's name is taken as written.
    EXPECT_FALSE(RulesOfText(" standard").Rules);
    const TRuleSetOrError broken = RulesOfText("{\"name\": \"House\", \"bets\": ");
    EXPECT_FALSE(broken.Rules);
    // rfind from position 0 asks whether the text starts with "rules:"; the rest of the message is
    // left open.
    EXPECT_EQ(broken.Error.rfind("rules:", 0), 0u) << broken.Error;
}

TEST(ShoeRecord, EveryShoeIsDealtAgainFromItsRows)
{
    struct TCase
    {
        const char* Name;
        // A function rather than a shoe, so that each shoe is built inside the loop, where a
        // failed step is reported under its case's name.
        std::function<TShoe()> Make;
        bool Ended;
    };
    const TCase cases[] = {
        {"nothing dealt", [] { return TShoe(TShoeSetup{}, Rules(), Compiled()); }, false},
        {"burn and a coup in progress", ShortShoe, false},
        {"face-down count raised, a burn between coups",
         [] {
             // Neither burn keeps the face-down count its card gives: the King's is raised to 12
             // and the 3's set to 0. Replay must therefore take the count from the face-down rows.
             // "4 K 5 2" is a whole coup, Player's natural 9, which is what lets the second burn
             // in.
             TShoe shoe(TShoeSetup::FromDecks(2), Rules(), Compiled());
             EXPECT_TRUE(shoe.Burn(kKing).Accepted());
             EXPECT_TRUE(shoe.SetFaceDown(12));
             DealAll(shoe, "4 K 5 2");
             EXPECT_TRUE(shoe.Burn(3).Accepted());
             EXPECT_TRUE(shoe.SetFaceDown(0));
             DealAll(shoe, "9 9 8 8");
             return shoe;
         },
         false},
        {"cut card out in the last coup, shoe ended",
         [] {
             // The open coup already holds a 4, so these cards make it 4 K 5 2, a natural 9 for
             // Player. It is the last coup, and completing it ends the shoe.
             TShoe shoe = ShortShoe();
             DealAll(shoe, "K 5 2");
             return shoe;
         },
         true},
        {"no cut card, dealt to the end", KingShoe, true},
        {"undo and redo leave rows of what stands",
         [] {
             // Two steps back and one forward take away just the 4 that opened coup 3. Coup 2 is
             // whole again, and the step that could still be redone leaves no row.
             TShoe shoe = ShortShoe();
             EXPECT_TRUE(shoe.Undo());
             EXPECT_TRUE(shoe.Undo());
             EXPECT_TRUE(shoe.Redo());
             return shoe;
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TShoe shoe = c.Make();
        // Checks that the case is what its name says before the replay is compared with it.
        EXPECT_EQ(shoe.Ended(), c.Ended);
        const TReplayed again = Replay(Store(shoe));
        ASSERT_TRUE(again.Shoe) << ReplayRefusalText(again.Refusal);
        EXPECT_TRUE(again.Refusal.Ok());
        ExpectSameShoe(*again.Shoe, shoe);
    }

    // The rules come back as stored: a rule file's JSON as well as a preset.
    const char* const house = R"({"name": "House", "bets": ["banker", "player"]})";
    // The shoe was not dealt under these rules, yet its rows still fit: neither card rows nor coup
    // rows hold anything that depends on the bets.
    const TReplayed file = Replay(Store(ShortShoe(), house));
    ASSERT_TRUE(file.Shoe) << ReplayRefusalText(file.Refusal);
    EXPECT_EQ(file.Shoe->Rules().Name, "House");
    EXPECT_EQ(file.Shoe->Rules().Bets.size(), size_t{2});
}

struct TRefusalCase
{
    const char* Name;
    // Changes a fresh copy of good rows in place, and should leave all else fitting, since replay
    // reports only the first fault it meets.
    std::function<void(TStored&)> Damage;
    TReplayFault Fault;
    // 0 for a fault in the shoe's own row, otherwise a card's seq or a coup's number. When the
    // seqs start late or skip, it is the seq that was due: with card 6 gone, Row is 6, not 7.
    int32_t Row;
    const char* Text;
};

// The ShortShoe's rows, each damaged in one way.
const TRefusalCase kRefusals[] = {
    {"decks not a number", [](TStored& s) { s.Row.Decks.reset(); }, TReplayFault::Decks, 0,
     "the decks are not a whole number"},
    {"twelve counts", [](TStored& s) { s.Row.Counts = "4 4 4 4 4 4 4 4 4 4 4 4"; },
     TReplayFault::Counts, 0, "the counts are not thirteen whole numbers from 0"},
    {"cut card not a number", [](TStored& s) { s.Row.CutCard.reset(); }, TReplayFault::CutCard, 0,
     "the cut card is not a whole number"},
    {"nine decks", [](TStored& s) { s.Row.Decks = 9; }, TReplayFault::Setup, 0,
     "the decks must be from 0 (any counts) to 8"},
    {"counts not of the decks", [](TStored& s) { s.Row.Counts = "4 4 4 4 4 4 4 4 4 4 4 4 5"; },
     TReplayFault::Setup, 0, "the counts are not those of 1 deck"},
    {"counts past the engine",
     [](TStored& s) {
         // 0 decks allows any counts, so the comparison with a deck is passed over and the limit
         // on the whole shoe is what refuses: 416 cards, or eight decks of 52.
         s.Row.Decks = 0;
         s.Row.Counts = "4 4 4 4 4 4 4 4 4 4 4 4 2000000000";
     },
     TReplayFault::Setup, 0, "a shoe holds at most 416 cards"},
    {"cut card past the shoe", [](TStored& s) { s.Row.CutCard = 100000; }, TReplayFault::Setup, 0,
     "the cut card must lie from 1 to 46 cards from the end, or be left out"},
    {"rules no preset", [](TStored& s) { s.Row.Rules = "no_such_rules"; }, TReplayFault::Rules, 0,
     "the rules are neither a preset nor a rule file: no such rule set"},
    {"seq from 2",
     [](TStored& s) {
         // Raising every seq keeps the rows without a gap, so only the start is wrong.
         for (TCardRow& card : s.Cards)
             ++card.Seq;
     },
     TReplayFault::FirstSeq, 1, "the cards begin at seq 2, not 1"},
    {"gap in seq", [](TStored& s) { s.Cards.erase(s.Cards.begin() + 5); }, TReplayFault::SeqGap, 6,
     "the cards skip from seq 5 to 7"},
    {"row that is no card", [](TStored& s) { s.Cards[4].Rank = kUnreadableRank; },
     TReplayFault::NoCard, 5, "card 5 is no card: its rank, burned, coup and slot do not fit"},
    {"face down first", [](TStored& s) { s.Cards[0].Rank = 0; }, TReplayFault::FaceDownAlone, 1,
     "card 1 is face down, yet no burn is before it"},
    {"burn inside a coup",
     [](TStored& s) {
         // Row 5 would be the second card of coup 1. As a burn the row is well formed, so the
         // refusal comes from the shoe and not from the check of the row's fields.
         s.Cards[4] = {5, kKing, true, 0, TSlot::None};
     },
     TReplayFault::BurnRefused, 5,
     "card 5 (K, burned) is not taken: no burn while a coup is being dealt"},
    {"slot", [](TStored& s) { s.Cards[3].Slot = TSlot::Banker3; }, TReplayFault::Slot, 4,
     "card 4 is written to B3; the cards before it give P1"},
    {"coup of a card", [](TStored& s) { s.Cards[4].Coup = 2; }, TReplayFault::Coup, 5,
     "card 5 is written to coup 2; it is in coup 1"},
    {"a rank the counts lack",
     [](TStored& s) {
         // Eight Queens for no Kings keep the total at 52, so the setup and its cut card still
         // pass. The fault shows only at row 5, the first King dealt.
         s.Row.Decks = 0;
         s.Row.Counts = "4 4 4 4 4 4 4 4 4 4 4 8 0";
     },
     TReplayFault::CardRefused, 5, "card 5 (K) is not taken: no K left"},
    {"a card that is no rank", [](TStored& s) { s.Cards[4].Rank = 14; }, TReplayFault::CardRefused,
     5, "card 5 (no card) is not taken: not a card"},
    {"coup winner", [](TStored& s) { s.Coups[0].Winner = "tie"; }, TReplayFault::CoupDiffers, 1,
     "coup 1 is written as 4 5 | K 2, 9 to 2, tie; its cards give 4 5 | K 2, 9 to 2, player"},
    {"coup missing", [](TStored& s) { s.Coups.pop_back(); }, TReplayFault::CoupMissing, 2,
     "coup 2 is complete in the cards but has no coup row"},
    {"coup extra",
     [](TStored& s) {
         // Coup 3 has one card in the shoe and is not complete, so a row for it has nothing to
         // match.
         s.Coups.push_back({3, "4", "K", 4, 0, "player"});
     },
     TReplayFault::CoupExtra, 3, "coup row 3 has no complete coup in the cards"},
    {"coup numbered wrongly", [](TStored& s) { s.Coups[1].Number = 3; }, TReplayFault::CoupNumber,
     3, "coup row 3 stands where coup 2 should"},
};

TEST(ShoeRecord, RowsThatMakeNoShoeAreRefusedWithTheReason)
{
    for (const TRefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.Name);
        TStored stored = Store(ShortShoe());
        // The undamaged rows must replay first; otherwise a refusal below could not be put down to
        // the damage.
        ASSERT_TRUE(Replay(stored).Shoe);
        c.Damage(stored);
        const TReplayed replayed = Replay(stored);
        EXPECT_FALSE(replayed.Shoe);
        EXPECT_EQ(replayed.Refusal.Fault, c.Fault);
        EXPECT_EQ(replayed.Refusal.Row, c.Row);
        // The exact sentence is held as well as the values, so a change of wording must be made in
        // the table too.
        EXPECT_EQ(ReplayRefusalText(replayed.Refusal), c.Text);
    }
}

TEST(ShoeRecord, RefusalsCarryWhatTheWindowSays)
{
    // What the sentences of each language are made from, beyond the row.
    TStored stored = Store(ShortShoe());
    stored.Cards[3].Slot = TSlot::Banker3;
    TReplayRefusal slot = Replay(stored).Refusal;
    EXPECT_EQ(slot.WrittenSlot, TSlot::Banker3);
    EXPECT_EQ(slot.DealtSlot, TSlot::Player1);

    stored = Store(ShortShoe());
    // Have is what the row says and Want what the cards before it give: row 5 is Banker's first
    // card of coup 1.
    stored.Cards[4].Coup = 7;
    const TReplayRefusal coup = Replay(stored).Refusal;
    EXPECT_EQ(coup.Have, 7);
    EXPECT_EQ(coup.Want, 1);

    stored = Store(ShortShoe());
    stored.Row.CutCard = -5;
    const TReplayRefusal setup = Replay(stored).Refusal;
    // The check carries the limit for this shoe, 46, and not the -5 that was written.
    EXPECT_EQ(setup.Setup, (TSetupCheck{TSetupFault::CutCard, 46}));

    stored = Store(ShortShoe());
    stored.Row.Rules = "{\"name\": ";
    const TReplayRefusal rules = Replay(stored).Refusal;
    EXPECT_EQ(rules.Fault, TReplayFault::Rules);
    // Compared with what RulesOfText itself says, so the test does not depend on the JSON parser's
    // wording.
    EXPECT_EQ(rules.Detail, RulesOfText(stored.Row.Rules).Error);

    stored = Store(ShortShoe());
    // The cards give Banker 9. The refusal holds both rows whole, the written and the dealt, so
    // that a message can show them side by side.
    stored.Coups[1].BankerTotal = 8;
    const TReplayRefusal differs = Replay(stored).Refusal;
    EXPECT_EQ(differs.WrittenCoup, stored.Coups[1]);
    EXPECT_EQ(differs.DealtCoup, CoupRows(ShortShoe())[1]);

    // A card after the shoe is over.
    stored = Store(KingShoe());
    // Seq, coup and slot all follow on, and two Kings are left in the counts, so the end of the
    // shoe is the only ground for refusing the card.
    stored.Cards.push_back({7, kKing, false, 2, TSlot::Player1});
    const TReplayRefusal over = Replay(stored).Refusal;
    EXPECT_EQ(over.Fault, TReplayFault::CardRefused);
    EXPECT_EQ(over.Entry.Refusal, TRefusal::ShoeOver);
    EXPECT_EQ(over.Entry.Rank, kKing);
    EXPECT_EQ(ReplayRefusalText(over), "card 7 (K) is not taken: the shoe is over");

    // The shoe refuses no face-down count today; the reason is there for when it does.
    TReplayRefusal faceDown;
    faceDown.Fault = TReplayFault::FaceDown;
    faceDown.Row = 3;
    faceDown.Have = 500;
    EXPECT_EQ(ReplayRefusalText(faceDown), "card 3: 500 face down is more than the shoe holds");
    EXPECT_EQ(ReplayRefusalText(TReplayRefusal{}), "");
}

TEST(ShoeRecord, ReplayCardsStopsAtTheFirstRowThatDoesNotFit)
{
    std::vector<TCardRow> cards = CardRows(ShortShoe());
    // Index 8 is seq 9, Banker's first card of coup 2.
    cards[8].Slot = TSlot::Banker3;
    // ReplayCards deals into a shoe the caller makes, so this one needs the setup the rows were
    // written from.
    TShoe shoe(TShoeSetup::FromDecks(1, 43), Rules(), Compiled());
    const TReplayRefusal refusal = ReplayCards(cards, shoe);
    EXPECT_EQ(refusal.Fault, TReplayFault::Slot);
    EXPECT_EQ(refusal.Row, 9);
    // The eight cards before the fault stay dealt: the caller's shoe is not put back to its start
    // when a row is refused.
    EXPECT_EQ(CardRows(shoe), std::vector<TCardRow>(cards.begin(), cards.begin() + 8));
    EXPECT_TRUE(CheckCoupRows(CoupRows(shoe), shoe).Ok());
}

TEST(ShoeRecord, SetupFaultsAreValues)
{
    TRankCounts negative = TRankCounts::Decks(1);
    negative[kAce] = -1;
    TRankCounts five{};
    five[kKing] = 5;
    struct TCase
    {
        const char* Name;
        TShoeSetup Setup;
        // The fault and the number its sentence needs: mostly the limit that was passed, but for
        // CountsOfDecks the number of decks claimed.
        TSetupCheck Check;
    };
    // Nine decks' counts come twice: with Decks at 9 the deck limit is reported, and with 0 the
    // same 468 cards are measured against 416. The cut card at 47 is one past the deepest place
    // one deck allows.
    const TCase cases[] = {
        {"eight decks", TShoeSetup::FromDecks(8), {}},
        {"nine decks", TShoeSetup{9, TRankCounts::Decks(9), 14}, {TSetupFault::Decks, 8}},
        {"two decks of one",
         TShoeSetup{2, TRankCounts::Decks(1), 14},
         {TSetupFault::CountsOfDecks, 2}},
        {"a negative count", TShoeSetup{0, negative, 14}, {TSetupFault::NegativeCount, 0}},
        {"five cards", TShoeSetup{0, five, kNoCutCard}, {TSetupFault::TooFewCards, 6}},
        {"nine decks' counts",
         TShoeSetup{0, TRankCounts::Decks(9), 14},
         {TSetupFault::TooManyCards, 416}},
        {"cut card too deep", TShoeSetup::FromDecks(1, 47), {TSetupFault::CutCard, 46}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CheckSetup(c.Setup), c.Check);
        // CheckShoeSetup gives the fault as text and CheckSetup as a value; the two must agree in
        // every case.
        EXPECT_EQ(SetupFaultText(c.Check), CheckShoeSetup(c.Setup));
    }
    // Two decks take the plural; the refusals above hold the singular, "1 deck".
    EXPECT_EQ(SetupFaultText({TSetupFault::CountsOfDecks, 2}),
              "the counts are not those of 2 decks");
}

} // namespace
