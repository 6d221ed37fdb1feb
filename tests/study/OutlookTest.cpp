// The outlook: fixed by its seed whatever the thread count, refusing shoes
// that cannot be, and at the start of a shoe the same figure as a study of
// whole shoes (both estimate what perfect play wins in a shoe).
#include "Outlook.h"

#include "ShoeStudy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// A shoe of two decks dealt from study shoe 3 up to card `cards` (past the burn).
TLiveShoe DealtTo(int32_t cards)
{
    std::vector<int32_t> ranks = OrderedDecks(2);
    ShuffleShoe(77, 3, ranks);
    TLiveShoe shoe;
    shoe.Start = TRankCounts::Decks(2);
    shoe.BurnSeen = 1;
    shoe.FaceDown = BurnLength(ranks[0]) - 1;
    shoe.Seen.push_back(ranks[0]);
    for (int32_t k = BurnLength(ranks[0]); k < cards; ++k)
        shoe.Seen.push_back(ranks[static_cast<size_t>(k)]);
    shoe.Cut = 14;
    return shoe;
}

TOutlookSpec Spec(const TLiveShoe& shoe, uint64_t seed, uint64_t completions)
{
    return {shoe, *PresetRuleSet("all"), 0, seed, completions};
}

void ExpectSame(const TOutlook& a, const TOutlook& b)
{
    EXPECT_EQ(a.Completions, b.Completions);
    EXPECT_NEAR(a.CoupsLeft, b.CoupsLeft, 1e-12);
    ASSERT_EQ(a.Bets.size(), b.Bets.size());
    for (size_t k = 0; k < a.Bets.size(); ++k) {
        SCOPED_TRACE(a.Bets[k].Id);
        EXPECT_EQ(a.Bets[k].TurnsPositive, b.Bets[k].TurnsPositive); // a count over the same total
        EXPECT_NEAR(a.Bets[k].ExpectedUnits, b.Bets[k].ExpectedUnits,
                    1e-12 * std::max(1.0, std::fabs(b.Bets[k].ExpectedUnits)));
        EXPECT_NEAR(a.Bets[k].ExpectedUnitsSe, b.Bets[k].ExpectedUnitsSe, 1e-9);
    }
}

TEST(Outlook, FixedByItsSeedForAnyThreadCount)
{
    // Mid-coup (the last seen card is a coup's second) and between coups.
    for (const int32_t cards : {40, 41, 60}) {
        SCOPED_TRACE(cards);
        const TLiveShoe shoe = DealtTo(cards);
        ASSERT_EQ(shoe.Check(), "");
        TRunControl control;
        control.Jobs = 1;
        const TOutlook one = RunOutlook(Spec(shoe, 5, 60), Compiled(), control);
        EXPECT_FALSE(one.Cancelled);
        EXPECT_EQ(one.Completions, 60u);
        EXPECT_GT(one.CoupsLeft, 0);
        for (const int32_t jobs : {4, 13}) {
            control.Jobs = jobs;
            ExpectSame(RunOutlook(Spec(shoe, 5, 60), Compiled(), control), one);
        }
        const TOutlook other = RunOutlook(Spec(shoe, 6, 60), Compiled(), control);
        bool differs = false;
        for (size_t k = 0; k < one.Bets.size(); ++k)
            differs |= other.Bets[k].ExpectedUnits != one.Bets[k].ExpectedUnits;
        EXPECT_TRUE(differs) << "another seed, other completions";
        for (const TOutlookBet& bet : one.Bets) {
            EXPECT_GE(bet.TurnsPositive, 0);
            EXPECT_LE(bet.TurnsPositive, 1);
            EXPECT_GE(bet.ExpectedUnits, 0); // only positive EVs are bet
            // A bet that never turns positive wins nothing, and one that does wins something.
            EXPECT_EQ(bet.TurnsPositive == 0, bet.ExpectedUnits == 0);
        }
    }
}

TEST(Outlook, FewerCoupsLeftAsTheShoeGoesOn)
{
    TRunControl control;
    const TOutlook early = RunOutlook(Spec(DealtTo(30), 1, 40), Compiled(), control);
    const TOutlook late = RunOutlook(Spec(DealtTo(80), 1, 40), Compiled(), control);
    EXPECT_GT(early.CoupsLeft, late.CoupsLeft + 5);
    // Past the end of the shoe (the extra coup dealt), nothing is left to bet on.
    const TOutlook over = RunOutlook(Spec(DealtTo(104), 1, 10), Compiled(), control);
    EXPECT_EQ(over.CoupsLeft, 0);
    for (const TOutlookBet& bet : over.Bets) {
        EXPECT_EQ(bet.TurnsPositive, 0);
        EXPECT_EQ(bet.ExpectedUnits, 0);
    }
}

TEST(Outlook, BeforeTheBurnItIsTheStudysFigure)
{
    TLiveShoe fresh;
    fresh.Start = TRankCounts::Decks(2);
    ASSERT_EQ(fresh.Check(), "");
    const TOutlook outlook = RunOutlook(Spec(fresh, 9, 1500), Compiled(), {});
    TStudySpec study;
    study.Shape = {2, 14};
    study.RuleSet = *PresetRuleSet("all");
    study.Shoes = 1500;
    study.Seed = 10;
    const TStudyRun run = RunStudy(study, {}, Compiled(), {});
    const TStudyReport report = ReportStudy(study, run.Sums, Compiled());
    EXPECT_NEAR(outlook.CoupsLeft, double(report.Coups) / double(report.Shoes), 0.5);
    for (size_t k = 0; k < report.Bets.size(); ++k) {
        SCOPED_TRACE(report.Bets[k].Id);
        const TOutlookBet& o = outlook.Bets[k];
        const TBetReport& s = report.Bets[k];
        const double se = std::hypot(o.ExpectedUnitsSe, s.ExpectedSe);
        EXPECT_LT(std::fabs(o.ExpectedUnits - s.ExpectedUnits), 5 * se);
    }
}

TEST(Outlook, AShoeDealtWithoutABurn)
{
    // A table that skipped the burn: its coups begin with the first card.
    TLiveShoe shoe = DealtTo(40);
    const int32_t burned = shoe.BurnSeen + shoe.FaceDown;
    shoe.Seen.erase(shoe.Seen.begin());
    shoe.BurnSeen = 0;
    shoe.FaceDown = 0;
    ASSERT_EQ(shoe.Check(), "");
    const TOutlook outlook = RunOutlook(Spec(shoe, 4, 60), Compiled(), {});
    EXPECT_EQ(outlook.Completions, 60u);
    // The burned cards are now cards still to come: more coups are left.
    const TOutlook burnedShoe = RunOutlook(Spec(DealtTo(40), 4, 60), Compiled(), {});
    EXPECT_GT(outlook.CoupsLeft, burnedShoe.CoupsLeft + (burned - 1) / 6.0 - 1);
    ExpectSame(outlook, RunOutlook(Spec(shoe, 4, 60), Compiled(), {}));
}

TEST(Outlook, CancelledBeforeItStarts)
{
    std::stop_source stop;
    stop.request_stop();
    TRunControl control;
    control.Stop = stop.get_token();
    const TOutlook outlook = RunOutlook(Spec(DealtTo(50), 1, 100), Compiled(), control);
    EXPECT_TRUE(outlook.Cancelled);
    EXPECT_EQ(outlook.Completions, 0u);
}

// A shoe whose suits are tracked deals the rest by card: Perfect Pair is then
// priced before every coup, where by rank it never is; by card or by rank the
// figures follow from the seed.
TEST(Outlook, AShoeThatTracksSuitsPricesPerfectPair)
{
    TLiveShoe shoe;
    shoe.Start = TRankCounts::Decks(2);
    // The burn's 7♦ and its seven face down; then K♠ 2♥ K♠ 3♣ of coup 1.
    shoe.Seen = {7, kKing, 2, kKing, 3};
    shoe.SeenSuits = {2, 0, 1, 0, 3};
    shoe.BurnSeen = 1;
    shoe.FaceDown = 7;
    TOutlookSpec spec{shoe, *PresetRuleSet("live_pairs"), -1, 5, 60};
    ASSERT_EQ(shoe.Check(), "");
    TRunControl control;
    control.Jobs = 2;
    const TOutlook byCard = RunOutlook(spec, Compiled(), control);
    const TOutlookBet& perfect = byCard.Bets.back();
    ASSERT_EQ(perfect.Id, "perfect_pair");
    // Bet whenever it can still win: in every completion, at about its edge.
    EXPECT_EQ(perfect.TurnsPositive, 1.0);
    EXPECT_LT(perfect.ExpectedUnits, 0);
    EXPECT_GT(perfect.ExpectedUnits, -0.5 * byCard.CoupsLeft);
    control.Jobs = 1;
    ExpectSame(RunOutlook(spec, Compiled(), control), byCard);

    spec.Shoe.SeenSuits.clear();
    const TOutlook byRank = RunOutlook(spec, Compiled(), control);
    EXPECT_EQ(byRank.Bets.back().TurnsPositive, 0.0);
    EXPECT_EQ(byRank.Bets.back().ExpectedUnits, 0.0);
    EXPECT_GT(byRank.Bets[0].TurnsPositive, 0.0); // banker, by rank as ever

    // Suits that the shoe cannot hold, or that do not match the cards seen.
    TLiveShoe wrong = shoe;
    wrong.Seen.push_back(kKing);
    wrong.SeenSuits.push_back(0);
    EXPECT_NE(wrong.Check().find("more K\u2660 seen"), std::string::npos) << wrong.Check();
    wrong = shoe;
    wrong.SeenSuits.pop_back();
    EXPECT_NE(wrong.Check(), "");
    wrong = shoe;
    wrong.Start[kAce] -= 1;
    EXPECT_NE(wrong.Check(), "");
}

TEST(LiveShoe, ShoesThatCannotBeAreRefused)
{
    struct Case
    {
        const char* name;
        void (*spoil)(TLiveShoe&);
    };
    const Case cases[] = {
        {"a rank seen more often than the shoe holds",
         [](TLiveShoe& s) { s.Seen.insert(s.Seen.end(), 9, 5); }},
        {"no rank", [](TLiveShoe& s) { s.Seen.push_back(14); }},
        {"a negative count", [](TLiveShoe& s) { s.Start[3] = -1; }},
        {"more burned than is left", [](TLiveShoe& s) { s.FaceDown = 200; }},
        {"a cut card too near the end", [](TLiveShoe& s) { s.Cut = kMinCut - 1; }},
        {"a burn without its turned-up card",
         [](TLiveShoe& s) {
             s.Seen.clear();
             s.FaceDown = 3;
         }},
        {"face-down cards in a shoe not burned", [](TLiveShoe& s) { s.BurnSeen = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLiveShoe shoe = DealtTo(30);
        ASSERT_EQ(shoe.Check(), "");
        c.spoil(shoe);
        EXPECT_NE(shoe.Check(), "");
        EXPECT_THROW((void)RunOutlook(Spec(shoe, 1, 2), Compiled(), {}), std::invalid_argument);
    }
}

} // namespace
