// Counts derived from the effect of removal: the scaling by hand-worked cases
// and against the effects of real bets, the balanced start against the
// published running count, the training shoes against the count study of the
// same shoes, the best trigger against every trigger of its grid, and the
// search: the same for any job count, never worse than where it began, and
// no single move from its result better on the training shoes.
#include "CountDerive.h"
#include "CountStudy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Built on the first call and kept in a function-local static, so the tests of this file share one
// tally and pay for its construction once.
const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// A probe count without tags is enough to carry the bet id into CountedRules. The results are
// dereferenced straight away, so bet must be a known id. Effects reads index 0 of the evaluated
// bets, so the counted bet has to come first in the returned set.
TRuleSet RulesOf(const std::string& bet)
{
    const TCount probe{"probe", bet, {}, TCountKind::True, 0, 0};
    return *CountedRules(*PresetRuleSet("all"), std::span(&probe, 1), "all").Rules;
}

// The test's own effect of removal: the plain evaluator on the full shoe and
// on the shoe less one card of each value (a ten for T) or of each rank.
std::vector<long double> Effects(const TRuleSet& rules, int32_t decks, bool byRank)
{
    // n travels beside the shoe and must be its card count: 416 for eight full decks, 415 with one
    // card out. Pairs are tallied from the ranks, since the distribution is given values, which
    // cannot tell a ten from a king.
    const auto ev = [&](const TRankCounts& shoe, int32_t n) {
        const TPairTally pairs = TallyPairs(shoe, n);
        return EvaluateBets(rules, Compiled().Distribute(shoe.Values(), n), &pairs)[0].Ev;
    };
    const TRankCounts full = TRankCounts::Decks(decks);
    const long double base = ev(full, 52 * decks);
    std::vector<long double> effects;
    // Cards count from 1 while the effects are stored from 0, so the effect of an 8 sits at index
    // 7. By value, the loop ends with rank 10, which stands for J, Q and K too because the four
    // share a value.
    for (int32_t card = 1; card <= (byRank ? kRanks : kTenValue); ++card) {
        TRankCounts fewer = full;
        --fewer[card];
        effects.push_back(ev(fewer, 52 * decks - 1) - base);
    }
    return effects;
}

// An effect is divided by the largest in absolute value, multiplied by level and factor, rounded
// with halves away from zero, then held within the level. At level 2 and factor 0.5, -0.25 beside
// a largest of 0.5 gives -0.5 x 2 x 0.5 = -0.5, so the tag is -1.
TEST(ScaleTags, HandWorkedCases)
{
    struct TCase
    {
        const char* Why;
        std::vector<long double> Effects;
        int32_t Level;
        long double Factor;
        // Empty, rather than a row of zeros, when there is no largest effect to measure the others
        // against.
        std::vector<int32_t> Tags;
    };
    const std::vector<TCase> cases = {
        {"level 2: the largest at ±2, 0.4 rounds down",
         {0.5, -0.25, 0.1, 0, -0.5},
         2,
         1,
         {2, -1, 0, 0, -2}},
        {"level 3: -1.5 rounds away from zero, 0.6 up",
         {0.5, -0.25, 0.1, 0, -0.5},
         3,
         1,
         {3, -2, 1, 0, -3}},
        {"saturated twice: 4 and -2 held at ±2",
         {0.5, -0.25, 0.1, 0, -0.5},
         2,
         2,
         {2, -2, 1, 0, -2}},
        {"half as much: 0.5 rounds away to 1",
         {0.5, -0.25, 0.1, 0, -0.5},
         2,
         0.5,
         {1, -1, 0, 0, -1}},
        {"the scale is the effects' own, however small", {-1e-9L, 2.5e-10L}, 4, 1, {-4, 1}},
        {"no effect at all", {0, 0, 0}, 2, 1, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(ScaleTags(c.Effects, c.Level, c.Factor), c.Tags);
    }
}

TEST(ScaleTags, TheLevelAndTheSignsOfTheEffectsOfRealBets)
{
    struct TCase
    {
        const char* Bet;
        bool ByRank;
    };
    for (const TCase& c :
         {TCase{"dragon7", false}, TCase{"panda8", false}, TCase{"big_tiger", false},
          TCase{"tiger", false}, TCase{"banker", false}, TCase{"tie", true}}) {
        SCOPED_TRACE(c.Bet);
        const std::vector<long double> effects = Effects(RulesOf(c.Bet), 8, c.ByRank);
        long double largest = 0;
        for (const long double e : effects)
            largest = std::max(largest, std::fabs(e));
        for (const int32_t level : {1, 2, 3, 4, 7, kMaxTag}) {
            SCOPED_TRACE(level);
            const std::vector<int32_t> tags = ScaleTags(effects, level);
            ASSERT_EQ(tags.size(), effects.size());
            const TCount count{"", c.Bet, tags, TCountKind::True, 0, 0};
            EXPECT_EQ(count.Level(), level);
            for (size_t k = 0; k < tags.size(); ++k) {
                SCOPED_TRACE(k);
                const long double share = level * std::fabs(effects[k]) / largest;
                // Shares within 1e-9 of one half are left to neither branch, because the last bits
                // of the test's own division may fall on the other side of the rounding. For them
                // the product below still holds the sign, and a zero tag satisfies it.
                if (share >= 0.5L + 1e-9L) {
                    EXPECT_EQ(tags[k] > 0, effects[k] > 0) << tags[k] << " for " << effects[k];
                } else if (share < 0.5L - 1e-9L) {
                    EXPECT_EQ(tags[k], 0);
                }
                EXPECT_GE(tags[k] * effects[k], 0);
            }
        }
    }
}

// A pair's chance at a full shoe, 13 n (n - 1) / (13 n (13 n - 1)), is
// exactly the same with one card of any rank out: the pair bets have no
// effect of removal to derive a count from.
TEST(ScaleTags, NoneForThePairBetsAtAFullShoe)
{
    for (const char* bet : {"player_pair", "banker_pair", "either_pair"}) {
        SCOPED_TRACE(bet);
        const std::vector<long double> effects = Effects(RulesOf(bet), 8, true);
        // An exact comparison is needed: ScaleTags measures against the largest effect however
        // small, so a residue of 1e-20 left by rounding would be blown up to a full tag instead of
        // giving no count.
        EXPECT_EQ(effects, std::vector<long double>(13, 0));
        EXPECT_TRUE(ScaleTags(effects, 2).empty());
    }
}

// The start is the negated sum of the tags over the full shoe, where a list of ten puts sixteen
// cards a deck on its last tag and a list of thirteen puts four on each.
TEST(BalancedStart, EndsAFullShoeAtZero)
{
    // The published running Dragon 7 count starts at -4 a deck.
    const TCount running = *PresetCount("dragon7-l2-running", 1);
    const std::vector<int32_t> byRank = {1, 0, 0, 0, 0, 0, 0, 0, 0, 2, -3, 0, 5};
    for (const int32_t decks : {1, 6, 8, 27}) {
        SCOPED_TRACE(decks);
        EXPECT_EQ(BalancedStart(running.Tags, decks), -4 * decks);
        EXPECT_EQ(BalancedStart(PresetCount("panda8-l4-true", decks)->Tags, decks), 0);
        // The last list checks the weight of the ten value: 4 x 3 less 16 x 1 is -4 a deck, so its
        // start is +4 a deck. Taking the tens as four cards would give +8 and a start of the wrong
        // sign.
        for (const std::vector<int32_t>& tags :
             {running.Tags, byRank, std::vector<int32_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, -1}}) {
            TCount count{"", "dragon7", tags, TCountKind::Running, 0, BalancedStart(tags, decks)};
            TCounter counter(count, 52 * decks);
            for (int32_t rank = 1; rank <= kRanks; ++rank)
                for (int32_t k = 0; k < 4 * decks; ++k)
                    counter.See(rank);
            EXPECT_EQ(counter.Running(), 0);
        }
    }
    // Twenty-seven decks hold 1404 cards, and 1404 times the largest tag lies beyond the limit on
    // a start. The result is held at the limit, so for such tags a full shoe no longer ends at
    // zero.
    EXPECT_EQ(BalancedStart(std::vector<int32_t>(10, kMaxTag), 27), -kMaxCountStart);
    EXPECT_EQ(BalancedStart(std::vector<int32_t>(13, -kMaxTag), 27), kMaxCountStart);
}

TStudySpec TrainingStudy(const std::string& bet, uint64_t shoes, uint64_t seed, int32_t decks = 8)
{
    TStudySpec study;
    study.Shape = {decks, 14};
    study.Rules = "all";
    study.RuleSet = RulesOf(bet);
    study.Seed = seed;
    study.Shoes = shoes;
    return study;
}

TTrainingShoes Deal(const TStudySpec& study, int32_t jobs)
{
    TRunControl control;
    control.Jobs = jobs;
    return DealTrainingShoes(study, Compiled(), control);
}

// The training shoes hold what the count study sees: each count at its own
// trigger earns there what the count study of the same shoes finds.
TEST(TrainingShoes, AgreeWithTheCountStudyOfTheSameShoes)
{
    const std::vector<int32_t> byRank = {1, 0, 0, 0, 0, 0, 0, 0, 0, 2, -3, 0, 5};
    struct TCase
    {
        std::string Bet;
        std::vector<TCount> Counts;
    };
    TCount shifted = *PresetCount("dragon7-l2-true", 8);
    shifted.Trigger = 2.25;
    TCount started = *PresetCount("dragon7-l2-true", 8);
    // The start enters a true count too: over a full eight-deck shoe 40 is worth 40 x 52 / 416 = 5
    // before a card is seen, which is already above this count's trigger of 4.
    started.Start = 40;
    const std::vector<TCase> cases = {
        {"dragon7",
         {*PresetCount("dragon7-l2-true", 8), *PresetCount("dragon7-l2-running", 8), shifted,
          started}},
        {"panda8", {*PresetCount("panda8-l4-true", 8)}},
        {"player_pair",
         {{"pairs", "player_pair", byRank, TCountKind::True, 1, 0},
          {"pairs-running", "player_pair", byRank, TCountKind::Running, 3, -20}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bet);
        const TStudySpec study = TrainingStudy(c.Bet, 70, 3);
        const TTrainingShoes shoes = Deal(study, 3);
        EXPECT_EQ(shoes.Shoes, 70u);
        TCountStudySpec counted{study, c.Counts};
        TRunControl control;
        control.Jobs = 2;
        const TCountRun run = RunCountStudy(counted, {}, Compiled(), control);
        EXPECT_EQ(static_cast<int64_t>(shoes.Coups), run.Sums.Coups);
        const TCountStudyReport report = ReportCounts(counted, run.Sums);
        for (size_t k = 0; k < c.Counts.size(); ++k) {
            SCOPED_TRACE(c.Counts[k].Name);
            // Without a bet on either side two zeros would agree, so the count must have bet
            // before the units are compared.
            EXPECT_GT(report.Counts[k].Positive, 0);
            EXPECT_NEAR(TrainingUnits(shoes, c.Counts[k]), report.Counts[k].ExpectedUnits, 1e-12);
        }
    }
}

TEST(TrainingShoes, TheSameForAnyJobsAndBounded)
{
    const TStudySpec study = TrainingStudy("dragon7", 600, 11, 6);
    const TTrainingShoes one = Deal(study, 1);
    const TTrainingShoes four = Deal(study, 4);
    ASSERT_EQ(one.Blocks.size(), four.Blocks.size());
    // More than one block is needed for the comparison to cover blocks dealt by different jobs and
    // put back in order; ten shoes, as at the end of this test, fill just one.
    EXPECT_GT(one.Blocks.size(), 1u);
    EXPECT_EQ(one.Coups, four.Coups);
    for (size_t b = 0; b < one.Blocks.size(); ++b) {
        EXPECT_EQ(one.Blocks[b].Ev, four.Blocks[b].Ev);
        EXPECT_EQ(one.Blocks[b].Dealt, four.Blocks[b].Dealt);
        EXPECT_EQ(one.Blocks[b].CoupsOfShoe, four.Blocks[b].CoupsOfShoe);
        EXPECT_EQ(one.Blocks[b].UpCard, four.Blocks[b].UpCard);
    }
    // Another seed deals other shoes.
    const TTrainingShoes other = Deal(TrainingStudy("dragon7", 600, 12, 6), 4);
    EXPECT_NE(other.Blocks[0].Ev, one.Blocks[0].Ev);

    const TShoeShape shape{8, 14};
    // A coup takes at least four cards, so 416 cards give at most 104 coups a shoe. The limit on
    // shoes keeps even that worst case within kMaxTrainingCoups, and one shoe more would pass it.
    EXPECT_LE(MaxTrainingShoes(shape) * static_cast<uint64_t>(shape.Cards() / 4),
              kMaxTrainingCoups);
    EXPECT_GT((MaxTrainingShoes(shape) + 1) * static_cast<uint64_t>(shape.Cards() / 4),
              kMaxTrainingCoups);
    TStudySpec tooMany = TrainingStudy("dragon7", MaxTrainingShoes(shape) + 1, 1);
    EXPECT_THROW((void)Deal(tooMany, 1), std::invalid_argument);
    EXPECT_EQ(Deal(TrainingStudy("dragon7", 10, 1), 1).Blocks.size(), 1u);
}

TEST(BestTrainingTrigger, IsTheBestOfEveryTriggerOfItsGrid)
{
    const TTrainingShoes shoes = Deal(TrainingStudy("dragon7", 50, 21), 2);
    std::vector<TCount> counts = {*PresetCount("dragon7-l2-true", 8),
                                  *PresetCount("dragon7-l2-running", 8)};
    // Tags that do not balance, from a start that balances them.
    const std::vector<int32_t> leaning = {0, -1, -1, -2, -2, -2, -2, 2, 2, 0};
    counts.push_back(
        {"leaning", "dragon7", leaning, TCountKind::True, 0, BalancedStart(leaning, 8)});
    for (const TCount& count : counts) {
        SCOPED_TRACE(count.Name);
        const TBestTrigger best = BestTrainingTrigger(shoes, count);
        const bool isTrue = count.Kind == TCountKind::True;
        // A running count moves in whole numbers, so triggers between them select the same coups;
        // a true count is a quotient and needs the finer grid.
        const double step = isTrue ? 1.0 / kTrueTriggerSteps : 1;
        // Wide enough that the lowest bets every coup and the highest none.
        double most = -1e300;
        double at = 0;
        for (double trigger = -200; trigger <= 200; trigger += step) {
            TCount probe = count;
            probe.Trigger = trigger;
            const double units = TrainingUnits(shoes, probe);
            // Walking upwards and replacing the best only on a real gain keeps the lowest trigger
            // among equals, and the margin stops rounding noise from passing for a gain.
            // BestTrainingTrigger must settle ties the same way, because the trigger is compared
            // exactly.
            if (units > most + 1e-12) {
                most = units;
                at = trigger;
            }
        }
        EXPECT_NEAR(best.Units, most, 1e-12);
        EXPECT_EQ(best.Trigger, at);
        TCount chosen = count;
        chosen.Trigger = best.Trigger;
        EXPECT_NEAR(TrainingUnits(shoes, chosen), best.Units, 1e-12);
        EXPECT_GT(best.Units, 0);
    }
}

TDerivation Derive(const TDeriveRequest& request, const TTrainingShoes& shoes, int32_t jobs)
{
    TRunControl control;
    control.Jobs = jobs;
    return DeriveCount(request, shoes, control);
}

TEST(DeriveCount, DeterministicNeverWorseAndALocalBest)
{
    struct TCase
    {
        std::string Bet;
        int32_t Level;
        TCountKind Kind;
    };
    for (const TCase& c :
         {TCase{"dragon7", 2, TCountKind::True}, TCase{"panda8", 3, TCountKind::True},
          TCase{"dragon7", 1, TCountKind::Running}}) {
        SCOPED_TRACE(c.Bet + " level " + std::to_string(c.Level));
        const TStudySpec study = TrainingStudy(c.Bet, 80, 8);
        const TTrainingShoes shoes = Deal(study, 3);
        const TDeriveRequest request{c.Bet, c.Level, c.Kind, Effects(study.RuleSet, 8, false)};
        const TDerivation one = Derive(request, shoes, 1);
        const TDerivation five = Derive(request, shoes, 5);
        EXPECT_EQ(one.Derived.Count, five.Derived.Count);
        EXPECT_EQ(one.Derived.TrainingUnits, five.Derived.TrainingUnits);
        EXPECT_EQ(one.Scaled.Count, five.Scaled.Count);
        // Equal numbers of evaluations and moves show that the search did the same work for both
        // job counts, not merely that it ended at the same place.
        EXPECT_EQ(one.Evaluated, five.Evaluated);
        EXPECT_EQ(one.Moves, five.Moves);

        // Where the search began: the effects scaled, at their best trigger.
        EXPECT_EQ(one.Scaled.Count.Tags, ScaleTags(request.Effects, c.Level));
        EXPECT_EQ(one.Scaled.Count.Level(), c.Level);
        EXPECT_EQ(one.Scaled.TrainingUnits, BestTrainingTrigger(shoes, one.Scaled.Count).Units);
        const TCount& derived = one.Derived.Count;
        EXPECT_GE(one.Derived.TrainingUnits, one.Scaled.TrainingUnits);
        EXPECT_NEAR(TrainingUnits(shoes, derived), one.Derived.TrainingUnits, 1e-12);
        EXPECT_EQ(derived.Kind, c.Kind);
        EXPECT_EQ(derived.Bet, c.Bet);
        // At most, not exactly: a move may take the largest tag down a step, and the name is then
        // built from the level reached rather than the level asked for.
        EXPECT_LE(derived.Level(), c.Level);
        EXPECT_EQ(derived.Start, BalancedStart(derived.Tags, 8));
        EXPECT_EQ(CheckCount(derived), "");
        EXPECT_EQ(derived.Name, c.Bet + "-l" + std::to_string(derived.Level()) + "-" +
                                    std::string(CountKindName(c.Kind)) + "-derived");
        EXPECT_GE(one.Starts, 1);
        EXPECT_GT(one.Evaluated, 20);

        // No tag one step up or down, within the level, does better there.
        for (size_t k = 0; k < derived.Tags.size(); ++k)
            for (const int32_t step : {1, -1}) {
                TCount moved = derived;
                moved.Tags[k] += step;
                if (std::abs(moved.Tags[k]) > c.Level)
                    continue;
                // One step on a tag shifts the balance of the full shoe, by 4 a deck or 32 over
                // eight decks, and by 128 for the ten value. The start has to follow, and the
                // trigger is chosen afresh, so that the neighbour is judged at its own best.
                moved.Start = BalancedStart(moved.Tags, 8);
                EXPECT_LE(BestTrainingTrigger(shoes, moved).Units, one.Derived.TrainingUnits)
                    << "tag " << k << " by " << step;
            }
    }
}

TEST(DeriveCount, RefusesWhatCannotBeDerived)
{
    const TTrainingShoes shoes = Deal(TrainingStudy("dragon7", 3, 1), 1);
    const std::vector<long double> effects = Effects(RulesOf("dragon7"), 8, false);
    EXPECT_THROW((void)Derive({"dragon7", 0, TCountKind::True, effects}, shoes, 1),
                 std::invalid_argument);
    EXPECT_THROW((void)Derive({"dragon7", kMaxTag + 1, TCountKind::True, effects}, shoes, 1),
                 std::invalid_argument);
    // Ten zero effects scale to no tags at all, which leaves the search without a count to begin
    // from.
    EXPECT_THROW(
        (void)Derive({"dragon7", 2, TCountKind::True, std::vector<long double>(10)}, shoes, 1),
        std::invalid_argument);
    EXPECT_NO_THROW((void)Derive({"dragon7", kMaxTag, TCountKind::True, effects}, shoes, 1));
}

} // namespace
