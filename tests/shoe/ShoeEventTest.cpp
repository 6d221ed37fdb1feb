// The event language read line by line, and a shoe built from events against
// the same steps taken on a TShoe directly.
#include "ShoeEvent.h"
#include "ShoeOdds.h"
#include "ShoeRecord.h"
#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The event language is checked first by itself, parsing lines and writing them back, and then
// through TShoeFollower, which applies parsed events to a shoe it owns. The follower tests turn
// text into events with the Event helper and look at the resulting shoe. The random test moves a
// second TShoe by direct calls in step with the follower and compares TShoeState snapshots, so
// both the steps taken and the refusals must match.
struct TGoodLine
{
    const char* Line;
    TShoeEventKind Kind;
    int32_t Rank;
    int32_t Number;
    const char* Rules;
    std::optional<int32_t> Cut;
    const char* Text; // as ShoeEventText writes it back
};

// The expected values hold no suit and no suits flag, so those are checked only through the text
// written back and the second parse.
TEST(ShoeEvent, ReadsEveryEventOfTheLanguage)
{
    // Options may come in any order but are written back as rules, cut, suits: "shoe 1 cut 0 rules
    // tiger" becomes "shoe 1 rules tiger cut 0". A cut of 0 is a given value and is kept, unlike
    // no cut at all. Number holds cards for facedown and unseen, and decks for shoe.
    const TGoodLine lines[] = {
        {"A", TShoeEventKind::Card, kAce, 0, "", {}, "A"},
        {"a", TShoeEventKind::Card, kAce, 0, "", {}, "A"},
        {"10", TShoeEventKind::Card, 10, 0, "", {}, "10"},
        {"  k\t", TShoeEventKind::Card, kKing, 0, "", {}, "K"},
        {"Q\r", TShoeEventKind::Card, kQueen, 0, "", {}, "Q"},
        {"burn 7", TShoeEventKind::Burn, 7, 0, "", {}, "burn 7"},
        {"BURN j", TShoeEventKind::Burn, kJack, 0, "", {}, "burn J"},
        {"facedown 0", TShoeEventKind::FaceDown, 0, 0, "", {}, "facedown 0"},
        {"facedown 10", TShoeEventKind::FaceDown, 0, 10, "", {}, "facedown 10"},
        {"unseen 52", TShoeEventKind::Unseen, 0, 52, "", {}, "unseen 52"},
        {"undo", TShoeEventKind::Undo, 0, 0, "", {}, "undo"},
        {"shoe 8", TShoeEventKind::NewShoe, 0, 8, "", {}, "shoe 8"},
        {"shoe 6 rules EZ cut 16", TShoeEventKind::NewShoe, 0, 6, "ez", 16,
         "shoe 6 rules ez cut 16"},
        {"shoe 1 cut 0 rules tiger", TShoeEventKind::NewShoe, 0, 1, "tiger", 0,
         "shoe 1 rules tiger cut 0"},
        // With suits: the symbol or its letter in either case, written back as the symbol.
        {"K\u2660", TShoeEventKind::Card, kKing, 0, "", {}, "K\u2660"},
        {"ks", TShoeEventKind::Card, kKing, 0, "", {}, "K\u2660"},
        {"10h", TShoeEventKind::Card, 10, 0, "", {}, "10\u2665"},
        {"A\u2663", TShoeEventKind::Card, kAce, 0, "", {}, "A\u2663"},
        {"burn 7D", TShoeEventKind::Burn, 7, 0, "", {}, "burn 7\u2666"},
        {"shoe 8 suits", TShoeEventKind::NewShoe, 0, 8, "", {}, "shoe 8 suits"},
        {"shoe 6 SUITS rules ez", TShoeEventKind::NewShoe, 0, 6, "ez", {}, "shoe 6 rules ez suits"},
        {"", TShoeEventKind::Nothing, 0, 0, "", {}, ""},
        {"   ", TShoeEventKind::Nothing, 0, 0, "", {}, ""},
        {"# burn 7 and more", TShoeEventKind::Nothing, 0, 0, "", {}, ""},
        {"#", TShoeEventKind::Nothing, 0, 0, "", {}, ""},
    };
    for (const TGoodLine& good : lines) {
        SCOPED_TRACE(good.Line);
        const TShoeEventOrError read = ParseShoeEvent(good.Line);
        // Must stop the test on failure, as the lines below dereference the event.
        ASSERT_TRUE(read.Event) << read.Error;
        EXPECT_EQ(read.Event->Kind, good.Kind);
        EXPECT_EQ(read.Event->Rank, good.Rank);
        EXPECT_EQ(read.Event->Number, good.Number);
        EXPECT_EQ(read.Event->Rules, good.Rules);
        EXPECT_EQ(read.Event->CutCard, good.Cut);
        EXPECT_EQ(ShoeEventText(*read.Event), good.Text);
        // The written form must parse to an equal event, so nothing the event holds may be lost in
        // the text. A comment's words are not part of it: "# burn 7 and more" comes back as an
        // empty line, which is also Nothing.
        const TShoeEventOrError again = ParseShoeEvent(ShoeEventText(*read.Event));
        ASSERT_TRUE(again.Event);
        EXPECT_EQ(*again.Event, *read.Event);
    }
}

TEST(ShoeEvent, RefusesWhatIsNotInTheLanguageWithTheReason)
{
    // The second part is only a fragment of the expected reason. 417 is one card more than 8 decks
    // hold (8 x 52 = 416), and the twenty nines do not fit in 64 bits, so the number reader must
    // refuse overflow instead of wrapping round.
    const std::pair<std::string, const char*> lines[] = {
        {"1", "not a card"},
        {"T", "not a card"},
        {"11", "not a card"},
        {"Joker", "not a card"},
        {"Kx", "not a card"},
        {"K\u2664", "not a card"}, // a white spade is no suit of a card
        {"s", "not a card"},
        {"1s", "not a card"},
        {"shoe 8 suits suits", "suits is given twice"},
        {"K Q", "one card per line"},
        {"burn", "burn takes one card"},
        {"burn 7 8", "burn takes one card"},
        {"burn X", "not a card"},
        {"facedown", "facedown takes a number"},
        {"facedown -1", "whole number of cards"},
        {"facedown 1e3", "whole number of cards"},
        {"facedown 417", "whole number of cards"},
        {"unseen 0", "from 1"},
        {"unseen 99999999999999999999", "whole number of cards"},
        {"undo now", "undo takes nothing"},
        {"shoe", "shoe needs the decks"},
        {"shoe 0", "from 1 to 8"},
        {"shoe 9", "from 1 to 8"},
        {"shoe 8 rules", "rules needs a value"},
        {"shoe 8 rules /etc/passwd", "a preset only"},
        {"shoe 8 rules rules.json", "a preset only"},
        {"shoe 8 rules all rules ez", "rules is given twice"},
        {"shoe 8 cut 14 cut 16", "cut is given twice"},
        {"shoe 1 cut 47", "from 0 (none) to 46"},
        {"shoe 8 colour red", "unknown shoe option"},
        {"K\x01", "control character"},
        {std::string(kMaxEventBytes + 1, 'K'), "longer than 256 bytes"},
        {"K\xff", "not UTF-8"},
        {"\xc0\xaf", "not UTF-8"},          // an overlong '/'
        {"\xe0\x80\xaf", "not UTF-8"},      // overlong in three bytes
        {"\xed\xa0\x80", "not UTF-8"},      // a surrogate
        {"\xf4\x90\x80\x80", "not UTF-8"},  // past U+10FFFF
        {"\xe2\x99", "not UTF-8"},          // cut short
        {"K\xe2\x99\xa0\xa0", "not UTF-8"}, // a stray continuation byte
    };
    for (const auto& [line, reason] : lines) {
        SCOPED_TRACE(line);
        const TShoeEventOrError read = ParseShoeEvent(line);
        EXPECT_FALSE(read.Event);
        EXPECT_NE(read.Error.find(reason), std::string::npos) << read.Error;
    }
    // The longest line allowed is still read.
    EXPECT_TRUE(ParseShoeEvent(std::string(kMaxEventBytes - 1, ' ') + "K").Event);
}

// What a refused event must leave as it was.
struct TShoeState
{
    // A copy of the steps, so a snapshot taken before an event does not change when the shoe does.
    std::vector<TDealtCard> Steps;
    TRankCounts Left;
    int32_t CardsOut;
    int32_t LastCoup;

    explicit TShoeState(const TShoe& shoe)
        : Steps(shoe.Steps().begin(), shoe.Steps().end()), Left(shoe.Left()),
          CardsOut(shoe.CardsOut()), LastCoup(shoe.LastCoup())
    {
    }
    // Compares all four members, so a new member is included in the comparison without further
    // work.
    bool operator==(const TShoeState&) const = default;
};

// A line that does not parse fails the test but still returns a default event, so the caller never
// dereferences an empty optional.
TShoeEvent Event(const std::string& line)
{
    const TShoeEventOrError read = ParseShoeEvent(line);
    EXPECT_TRUE(read.Event) << line << ": " << read.Error;
    return read.Event.value_or(TShoeEvent{});
}

TEST(ShoeFollower, AShoeThatTracksSuitsTakesEachCardWithItsSuit)
{
    TShoeFollower follower(Compiled(), Rules(), TShoeSetup::FromDecks(1, 14));
    const auto apply = [&](const std::string& line) { return follower.Apply(Event(line)); };
    // Two decks hold exactly two K♠, which lets the third one below be refused.
    EXPECT_TRUE(apply("shoe 2 rules live_pairs suits").Accepted);
    ASSERT_TRUE(follower.Shoe().TracksSuits());
    // A bare rank is refused without dealing anything, so the K♠ that follows is still the
    // player's first card.
    const TFollowResult bare = apply("K");
    EXPECT_FALSE(bare.Accepted);
    EXPECT_EQ(bare.Error, "this shoe tracks suits: give the card's suit too");
    EXPECT_TRUE(apply("Ks").Accepted);
    EXPECT_TRUE(apply("2h").Accepted);
    EXPECT_TRUE(apply("K\u2660").Accepted);
    // The cards so far went to player, banker, player: K♠, 2♥, K♠. This third K♠ has none left to
    // come from, although six other kings remain.
    const TFollowResult none = apply("Ks");
    EXPECT_FALSE(none.Accepted);
    EXPECT_EQ(none.Error, "no K\u2660 left");
    // Suit index 0 is spades.
    EXPECT_EQ(follower.Shoe().LeftCards()(kKing, 0), 0);
    // The counts by rank move together with those by card: 8 kings in two decks less the 2 dealt.
    EXPECT_EQ(follower.Shoe().Left()[kKing], 6);
    // Player holds K♠ twice: Perfect Pair is won, whatever comes.
    const TCoupOdds current = CurrentCoupOdds(follower.Shoe());
    ASSERT_TRUE(current.Known);
    const TRuleSet& rules = follower.Shoe().Rules();
    // Ties the last bet of the rule set to Perfect Pair before the last entry of the odds is read
    // as that bet.
    ASSERT_EQ(rules.Bets.back().Def->Id, "perfect_pair");
    EXPECT_TRUE(current.Bets.back().Known);
    // The pair is certain, so the expected value is simply the full payout, 25 for each unit
    // staked.
    EXPECT_EQ(current.Bets.back().Ev, 25);
    // The refused K♠ was not a step, so undo takes back the player's second card and one K♠ is
    // left again.
    EXPECT_TRUE(apply("undo").Accepted);
    EXPECT_EQ(follower.Shoe().LeftCards()(kKing, 0), 1);
    // The next coup's Perfect Pair is priced from the cards left by card.
    const TCoupOdds next = NextCoupOdds(follower.Shoe());
    EXPECT_TRUE(next.Bets.back().Known);
    // A shoe without suits refuses a suited card and a card of custom counts tracks none.
    EXPECT_TRUE(apply("shoe 8").Accepted);
    EXPECT_FALSE(follower.Shoe().TracksSuits());
    EXPECT_EQ(apply("Qd").Error, "this shoe does not track suits: give the card's rank alone");
    // These counts equal one full deck, but they are given as custom counts with 0 for the decks,
    // and that is enough for the refusal.
    TShoeSetup custom{0, TRankCounts::Decks(1), 14, true};
    EXPECT_EQ(CheckShoeSetup(custom), "suits can be tracked only in a shoe of full decks");
}

TEST(ShoeFollower, BuildsTheShoeThatTheSameStepsOnTheShoeBuild)
{
    // Random events, many of them refused, against the shoe's own calls.
    std::mt19937 random(7);
    // Both shoes start from the same single deck, rules and cut card; any difference later comes
    // from how a step was handled.
    TShoeFollower follower(Compiled(), Rules(), TShoeSetup::FromDecks(1, 14));
    TShoe direct(TShoeSetup::FromDecks(1, 14), Rules(), Compiled());
    int32_t refused = 0;
    for (int32_t i = 0; i < 3000; ++i) {
        // Taking the remainder of the engine's output, not a library distribution, keeps the
        // sequence the same everywhere, as the standard fixes the engine but not the
        // distributions. Of 20 values, 14 deal a card, 2 burn one, and facedown, unseen, undo and
        // a new shoe get one each.
        const int32_t pick = static_cast<int32_t>(random() % 20);
        const int32_t rank = 1 + static_cast<int32_t>(random() % kRanks);
        // From 0 to 3, so "facedown 0" occurs; unseen adds 1 because its event does not allow 0.
        const int32_t number = static_cast<int32_t>(random() % 4);
        std::string line;
        bool expected = false;
        if (pick < 14) {
            line = std::string(RankName(rank));
            // The direct shoe takes the step here, ahead of the follower, and its own verdict
            // becomes the expected one.
            expected = direct.Deal(rank).Accepted();
        } else if (pick < 16) {
            line = "burn " + std::string(RankName(rank));
            expected = direct.Burn(rank).Accepted();
        } else if (pick == 16) {
            line = "facedown " + std::to_string(number);
            expected = direct.SetFaceDown(number);
        } else if (pick == 17) {
            line = "unseen " + std::to_string(number + 1);
            expected = direct.Unseen(number + 1);
        } else if (pick == 18) {
            line = "undo";
            expected = direct.Undo();
        } else {
            // A new shoe is let through only once the old one has ended. Otherwise about one event
            // in twenty would start afresh, and few shoes would get far enough for the refusals
            // near the end.
            if (!direct.Ended())
                continue;
            line = "shoe 1 cut 14";
            // The setup must match the line above it, or the two shoes part from here on.
            direct = TShoe(TShoeSetup::FromDecks(1, 14), Rules(), Compiled());
            expected = true;
        }
        SCOPED_TRACE(std::to_string(i) + ": " + line);
        // Taken from the follower before Apply, since a refused event has to leave exactly this
        // state.
        const TShoeState before(follower.Shoe());
        const TFollowResult result = follower.Apply(Event(line));
        EXPECT_EQ(result.Accepted, expected) << result.Error;
        if (!result.Accepted) {
            ++refused;
            EXPECT_FALSE(result.Error.empty());
            EXPECT_EQ(TShoeState(follower.Shoe()), before);
        }
        // Once the shoes differ, every later comparison is meaningless, so the run stops at the
        // first difference.
        ASSERT_EQ(TShoeState(follower.Shoe()), TShoeState(direct));
    }
    EXPECT_GT(refused, 100); // the refusals were exercised, not only the steps
}

TEST(ShoeFollower, UnseenCardsLeaveTheCountsAndBringTheCutCardCloser)
{
    TShoeFollower follower(Compiled(), Rules(), TShoeSetup::FromDecks(1, 14));
    const TRankCounts full = follower.Shoe().Left();
    ASSERT_TRUE(follower.Apply(Event("unseen 30")).Accepted);
    // The ranks of unseen cards are unknown, so no rank's count may go down; only the number of
    // cards out does.
    EXPECT_EQ(follower.Shoe().Left(), full);
    EXPECT_EQ(follower.Shoe().CardsOut(), 30);
    EXPECT_EQ(follower.Shoe().CardsToCut(), 52 - 14 - 30);
    // Only between coups.
    ASSERT_TRUE(follower.Apply(Event("K")).Accepted);
    const TFollowResult inCoup = follower.Apply(Event("unseen 1"));
    EXPECT_FALSE(inCoup.Accepted);
    EXPECT_NE(inCoup.Error.find("between coups"), std::string::npos);
    ASSERT_TRUE(follower.Apply(Event("undo")).Accepted);
    // Not more than the cards still in the shoe; the last unseen step may be changed.
    EXPECT_FALSE(follower.Apply(Event("unseen 23")).Accepted);
    // This changes the last unseen step from 30 to 31 instead of adding to it, so 31 cards are
    // out, not 61. The 23 refused just before would have been added to the 30, and only 22 cards
    // were left.
    ASSERT_TRUE(follower.Apply(Event("facedown 31")).Accepted);
    EXPECT_EQ(follower.Shoe().CardsOut(), 31);
    // An unseen step cannot be changed to nothing; undo is the way to remove it, as the next line
    // does.
    EXPECT_FALSE(follower.Apply(Event("facedown 0")).Accepted);
    ASSERT_TRUE(follower.Apply(Event("undo")).Accepted);
    EXPECT_EQ(follower.Shoe().CardsOut(), 0);
    EXPECT_TRUE(follower.Shoe().Steps().empty());
    // Unseen cards are written to the journal's rows as face-down rows alone.
    ASSERT_TRUE(follower.Apply(Event("unseen 3")).Accepted);
    const std::vector<TCardRow> rows = CardRows(follower.Shoe());
    // One row for each card, not one for the step; rank 0 in a row marks a card whose face was not
    // seen.
    ASSERT_EQ(rows.size(), 3u);
    for (const TCardRow& row : rows)
        EXPECT_TRUE(row.Burned && row.Rank == 0);
}

TEST(ShoeFollower, ANewShoeTakesItsRulesAndCutCardAndKeepsTheFollowersOwnOtherwise)
{
    TShoeFollower follower(Compiled(), Rules("ez"), TShoeSetup::FromDecks(8, 14));
    ASSERT_TRUE(follower.Apply(Event("K")).Accepted);
    // A new shoe is taken even in the middle of a coup: the K just dealt goes with the old shoe.
    ASSERT_TRUE(follower.Apply(Event("shoe 2 rules tiger cut 20")).Accepted);
    EXPECT_TRUE(follower.Shoe().Steps().empty());
    EXPECT_EQ(follower.Shoe().Total(), 104);
    EXPECT_EQ(follower.Shoe().Setup().CutCard, 20);
    EXPECT_EQ(follower.Shoe().Rules().Name, Rules("tiger").Name);
    // With no options the rules go back to the follower's own ez, not to the tiger of the shoe
    // before, and the cut card goes to the default, not to the 20 given last.
    ASSERT_TRUE(follower.Apply(Event("shoe 1")).Accepted);
    EXPECT_EQ(follower.Shoe().Rules().Name, Rules("ez").Name);
    EXPECT_EQ(follower.Shoe().Setup().CutCard, kDefaultCutCard);
    EXPECT_FALSE(follower.Apply(Event("undo")).Accepted); // a new shoe starts with nothing to undo
}

} // namespace
