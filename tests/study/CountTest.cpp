// Card counts: the running and true count by hand-worked cases, the published
// counts balanced, and the count study against a recomputation of the test's
// own (the deal, the count from the shoe's cards, the EVs from the plain
// evaluator), perfect play against the study's bettor, a trigger never met,
// and the same sums and bytes for any job count and for merged shards.
#include "Count.h"
#include "CountStudy.h"
#include "CountStudyJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// One tally, made on the first call, serves the recomputation, the bettor and the studies, so a
// difference between them cannot come from the tally.
const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// By value from ace to ten. The four -1 and the two 2 cancel at four cards a deck each, so these
// tags need no start.
const std::vector<int32_t> kDragon = {0, 0, 0, -1, -1, -1, -1, 2, 2, 0};
// By rank: J -3 and K +5, so that a count by value could not give the same.
const std::vector<int32_t> kByRank = {1, 0, 0, 0, 0, 0, 0, 0, 0, 2, -3, 0, 5};

// One shoe state to reach: a count is set up from Tags, Kind and Start over Cards cards, Seen is
// fed to it in order, and the last three fields are what the counter must then report.
struct TCountCase
{
    const char* Why;
    std::vector<int32_t> Tags;
    TCountKind Kind;
    int32_t Start;
    int32_t Cards;
    std::vector<int32_t> Seen; // ranks turned up
    int64_t Running;
    int32_t Unseen;
    // What the trigger is compared with: Running x 52 / Unseen for a true count, Running as it is
    // for a running one.
    long double Value;
};

TEST(Counter, HandWorkedCases)
{
    // In the half-deck case eight 8s and 9s give +16, eight 4s and 5s give -8 and the other ten
    // cards carry tag 0, so Running is 8 with 26 cards left, and 8 x 52 / 26 = 16. In lists of
    // ten, ranks 10 to 13 share the last tag.
    const std::vector<TCountCase> cases = {
        {"nothing seen: the start, over a full shoe",
         kDragon,
         TCountKind::True,
         0,
         416,
         {},
         0,
         416,
         0},
        // An 8 turned up burns eight face down: the counter sees the 8 alone,
        // and the eight stay among the 415 it has not seen.
        {"the burn's up card", kDragon, TCountKind::True, 0, 416, {8}, 2, 415, 2.0L * 52 / 415},
        {"up card 8 and the coup 4 5 9 K",
         kDragon,
         TCountKind::True,
         0,
         416,
         {8, 4, 5, 9, 13},
         2,
         411,
         2.0L * 52 / 411},
        // One deck, half seen: the running count is the true count over half a deck.
        {"the divisor: half a deck left doubles it",
         kDragon,
         TCountKind::True,
         0,
         52,
         {8, 9, 8, 9, 8, 9, 8, 9, 4, 4, 4, 4, 5, 5, 5, 5, 1, 1, 1, 1, 10, 11, 12, 13, 2, 3},
         8,
         26,
         16},
        {"three eights out of a deck",
         kDragon,
         TCountKind::True,
         0,
         52,
         {8, 8, 8},
         6,
         49,
         6.0L * 52 / 49},
        {"a negative true count",
         kDragon,
         TCountKind::True,
         0,
         104,
         {4, 5, 6},
         -3,
         101,
         -3.0L * 52 / 101},
        {"a running count from its start",
         {1, 0, 0, -1, -1, -1, -1, 2, 2, 0},
         TCountKind::Running,
         -32,
         416,
         {1, 1, 9, 7},
         -32 + 1 + 1 + 2 - 1,
         412,
         -29},
        {"a running count is not divided",
         {1, 0, 0, -1, -1, -1, -1, 2, 2, 0},
         TCountKind::Running,
         -4,
         52,
         {8, 8, 8},
         2,
         49,
         2},
        {"a start counts in a true count too", kDragon, TCountKind::True, 4, 52, {}, 4, 52, 4},
        {"tags by rank tell J from K",
         kByRank,
         TCountKind::Running,
         0,
         416,
         {11, 13, 13, 10, 12},
         -3 + 5 + 5 + 2 + 0,
         411,
         9},
    };
    for (const TCountCase& c : cases) {
        SCOPED_TRACE(c.Why);
        const TCount count{"c", "dragon7", c.Tags, c.Kind, 0, c.Start};
        ASSERT_EQ(CheckCount(count), "");
        TCounter counter(count, c.Cards);
        for (const int32_t rank : c.Seen)
            counter.See(rank);
        EXPECT_EQ(counter.Running(), c.Running);
        EXPECT_EQ(counter.Unseen(), c.Unseen);
        // An exact comparison of long doubles: the expected quotients multiply before they divide,
        // and a counter that divided first could differ in the last bit.
        EXPECT_EQ(counter.Value(), c.Value);
        // At or above the trigger it bets, below it does not.
        const double floor = std::floor(static_cast<double>(c.Value));
        // For a value of -3 x 52 / 101, about -1.54, the floor is -2: it bets at -2, not at -1.5
        // and not at -1. When the value is whole, as 16 is, the floor equals it and this line
        // checks that reaching the trigger exactly is enough.
        EXPECT_TRUE(counter.Bets(floor));
        EXPECT_EQ(counter.Bets(floor + 0.5), c.Value >= floor + 0.5);
        EXPECT_FALSE(counter.Bets(floor + 1));
    }
}

TEST(Counter, RefusesWhatCannotBeCounted)
{
    TCount count{"c", "dragon7", kDragon, TCountKind::True, 4, 0};
    EXPECT_EQ(CheckCount(count), "");
    // Each fault is put right before the next is made, so a message can come from one cause alone.
    // Eleven tags fit neither the list by value nor the list by rank.
    count.Tags.push_back(1);
    EXPECT_NE(CheckCount(count).find("10 integers"), std::string::npos);
    count.Tags = kDragon;
    count.Tags[3] = kMaxTag + 1;
    EXPECT_NE(CheckCount(count).find("tag 4"), std::string::npos);
    count.Tags = kDragon;
    // A NaN compares false with both ends of a range, so a test for being below or above it would
    // let the NaN pass; CheckCount has to refuse it in another way.
    count.Trigger = NAN;
    EXPECT_NE(CheckCount(count).find("trigger"), std::string::npos);
    count.Trigger = 0;
    count.Start = kMaxCountStart + 1;
    EXPECT_NE(CheckCount(count).find("start"), std::string::npos);
}

// A balanced count ends a full shoe where it began; the running one begins
// where its extra tags end it at zero.
TEST(CountPresets, TrueCountsBalanceAndTheRunningOneEndsAtZero)
{
    for (const std::string_view name : CountPresetNames()) {
        SCOPED_TRACE(name);
        for (const int32_t decks : {1, 6, 8}) {
            const std::optional<TCount> count = PresetCount(name, decks);
            ASSERT_TRUE(count);
            EXPECT_EQ(CheckCount(*count), "");
            EXPECT_TRUE(name.starts_with(count->Bet + "-l" + std::to_string(count->Level()) + "-" +
                                         std::string(CountKindName(count->Kind))));
            TCounter counter(*count, 52 * decks);
            for (int32_t rank = 1; rank <= kRanks; ++rank)
                for (int32_t k = 0; k < 4 * decks; ++k)
                    counter.See(rank);
            EXPECT_EQ(counter.Unseen(), 0);
            // Running is read rather than Value, since a true count is taken over the unseen cards
            // and none are left.
            EXPECT_EQ(counter.Running(), 0);
            if (count->Kind == TCountKind::True) {
                EXPECT_EQ(count->Start, 0);
            } else {
                EXPECT_EQ(count->Start, -4 * decks);
            }
        }
    }
    EXPECT_FALSE(PresetCount("dragon7", 8));
}

TCountStudySpec Spec(std::vector<TCount> counts, int32_t decks, uint64_t shoes, uint64_t seed = 5)
{
    TCountStudySpec spec;
    spec.Study.Shape = {decks, 14};
    spec.Study.Rules = "all";
    spec.Counts = std::move(counts);
    // The rules are built from spec.Counts because the parameter has been moved from by now.
    spec.Study.RuleSet = *CountedRules(*PresetRuleSet("all"), spec.Counts, "all").Rules;
    // At zero the study's bettor takes a bet when its EV is positive, which is the perfect play
    // that the count study is compared with.
    spec.Study.Threshold = 0;
    spec.Study.Seed = seed;
    spec.Study.Shoes = shoes;
    return spec;
}

// The order matters to the tests: they look for the first preset at the front and for the count
// that never bets at the back.
std::vector<TCount> SomeCounts(int32_t decks)
{
    std::vector<TCount> counts;
    for (const std::string_view name : CountPresetNames())
        counts.push_back(*PresetCount(name, decks));
    // The pair bet by rank, and a trigger no count reaches.
    counts.push_back({"pairs", "player_pair", kByRank, TCountKind::True, 1, 0});
    counts.push_back({"never", "dragon7", kDragon, TCountKind::True, kMaxTrigger, 0});
    return counts;
}

// The tolerance is relative above 1 and absolute below it: 5e-11 for an expected 50, 1e-12 for
// 0.01, so a sum near zero is not held to an impossible precision.
void ExpectNear(long double a, long double b, const char* what)
{
    EXPECT_LE(std::fabs(a - b), 1e-12L * std::max(1.0L, std::fabs(b)))
        << what << ": " << a << " against " << b;
}

TEST(CountShoe, EachCountAgainstTheTestsOwnRecomputation)
{
    const int32_t decks = 2;
    const TCountStudySpec spec = Spec(SomeCounts(decks), decks, 6);
    TBettor bettor(spec.Study.RuleSet, Compiled(), 0);
    const size_t counts = spec.Counts.size();
    // Maps a count's index to the index of its bet in the rule set. The two need not run in step,
    // as several counts here are on dragon7.
    const std::vector<size_t> bets = CountBets(spec.Study.RuleSet, spec.Counts);
    for (uint64_t shoe = 0; shoe < spec.Study.Shoes; ++shoe) {
        SCOPED_TRACE(shoe);
        // Ordered afresh for each shoe, because PlayCountShoe shuffles the vector in place and the
        // test's own shuffle below has to begin from the same order to give the same shoe.
        std::vector<int32_t> ranks = OrderedDecks(decks);
        TStudySums study(spec.Study.RuleSet.Bets.size(), spec.Study.Shape.Cards());
        TCountSums sums(counts);
        TCountWork work;
        PlayCountShoe(spec, shoe, bettor, ranks, study, sums, work);

        // The test's own: the shoe shuffled again, dealt, the count formed from
        // the cards turned up so far, the EVs from the plain evaluator.
        std::vector<int32_t> mine = OrderedDecks(decks);
        ShuffleShoe(spec.Study.Seed, shoe, mine);
        ASSERT_EQ(mine, ranks);
        const int32_t cards = spec.Study.Shape.Cards();
        const int32_t first = BurnLength(mine[0]);
        TDealer dealer(mine, first, spec.Study.Shape.Cut);
        TDealtCoup coup;
        std::vector<int64_t> positive(counts), perfectPositive(counts);
        std::vector<long double> expected(counts), realised(counts), perfect(counts);
        int64_t coups = 0;
        while (dealer.Next(coup)) {
            ++coups;
            // Rebuilt from full decks at each coup, so no error can carry over from one coup to
            // the next. The up card and the cards dealt since the burn come out; the burned cards
            // stay in, since the counter never saw them.
            TRankCounts left = TRankCounts::Decks(decks);
            --left[mine[0]];
            for (int32_t k = first; k < coup.First; ++k)
                --left[mine[static_cast<size_t>(k)]];
            // With two decks the first coup has 103 unseen, the burned cards among them; after a
            // first coup of five cards the second has 98.
            const int32_t unseen = cards - 1 - (coup.First - first);
            const TPairTally pairs = TallyPairs(left, unseen);
            const std::vector<TBetOdds> odds = EvaluateBets(
                spec.Study.RuleSet, Compiled().Distribute(left.Values(), unseen), &pairs);
            const int32_t outcome = OutcomeIndex(CoupOutcome(coup.ValueSpan()));
            for (size_t c = 0; c < counts; ++c) {
                const TCount& count = spec.Counts[c];
                int64_t running = count.Start + count.TagOf(mine[0]);
                for (int32_t k = first; k < coup.First; ++k)
                    running += count.TagOf(mine[static_cast<size_t>(k)]);
                const long double value = count.Kind == TCountKind::True
                                              ? static_cast<long double>(running) * 52 / unseen
                                              : static_cast<long double>(running);
                const long double ev = odds[bets[c]].Ev;
                // Perfect play is summed before the trigger is looked at, because it also covers
                // the coups that the count passes over.
                if (ev > 0) {
                    ++perfectPositive[c];
                    perfect[c] += ev;
                }
                if (value < count.Trigger)
                    continue;
                ++positive[c];
                // The EV is added whatever its sign: the trigger decides the bet, and a count may
                // bet where the EV is negative.
                expected[c] += ev;
                const TBet& bet = spec.Study.RuleSet.Bets[bets[c]];
                // Pair bets are settled by the opening cards and the others by the finished coup;
                // LineOf turns either kind of event into the index of its entry in Pays.
                const int32_t event = bet.Def->Events == TBetEvents::Pairs
                                          ? static_cast<int32_t>(coup.Opening.Pair)
                                          : outcome;
                realised[c] += bet.Pays[static_cast<size_t>(bet.Def->LineOf(event))];
            }
        }
        EXPECT_EQ(sums.Coups, coups);
        int64_t bet = 0;
        for (size_t c = 0; c < counts; ++c) {
            SCOPED_TRACE(spec.Counts[c].Name);
            const TCountBetSums& x = sums.Counts[c];
            EXPECT_EQ(x.Positive, positive[c]);
            EXPECT_EQ(x.PerfectPositive, perfectPositive[c]);
            ExpectNear(x.Expected.Value(), expected[c], "expected");
            ExpectNear(x.Realised.Value(), realised[c], "realised");
            ExpectNear(x.Perfect.Value(), perfect[c], "perfect");
            // The scan at the count's own trigger is the count.
            EXPECT_EQ(x.Scan[kScanSteps], x.Expected);
            bet += positive[c];
        }
        EXPECT_EQ(sums.Counts.back().Positive, 0);
        // Guards against a shoe in which no count bets, where the comparisons of expected and
        // realised units would hold with nothing but zeros.
        EXPECT_GT(bet, 0);
    }
}

TCountRun RunCounts(const TCountStudySpec& spec, int32_t jobs, TShard shard = {})
{
    TRunControl control;
    control.Jobs = jobs;
    return RunCountStudy(spec, shard, Compiled(), control);
}

TEST(CountStudy, PerfectPlayIsTheStudysBettorAtThresholdZero)
{
    const TCountStudySpec spec = Spec(SomeCounts(8), 8, 60);
    const TCountRun run = RunCounts(spec, 3);
    TRunControl control;
    control.Jobs = 2;
    const TStudyRun study = RunStudy(spec.Study, {}, Compiled(), control);
    const std::vector<size_t> bets = CountBets(spec.Study.RuleSet, spec.Counts);
    EXPECT_EQ(run.Sums.Coups, study.Sums.Coups);
    for (size_t c = 0; c < spec.Counts.size(); ++c) {
        SCOPED_TRACE(spec.Counts[c].Name);
        const TBetSums& b = study.Sums.Bets[bets[c]];
        // The two runs used different numbers of jobs and their sums are still compared exactly,
        // so a sum must not depend on how the shoes were shared out.
        EXPECT_EQ(run.Sums.Counts[c].Perfect, b.Expected);
        EXPECT_EQ(run.Sums.Counts[c].Perfect2, b.Expected2);
        EXPECT_EQ(run.Sums.Counts[c].PerfectPositive, b.Positive);
        EXPECT_EQ(run.Sums.Counts[c].Ev, b.Flat);
    }
    const TCountStudyReport report = ReportCounts(spec, run.Sums);
    const TStudyReport studyReport = ReportStudy(spec.Study, study.Sums, Compiled());
    for (size_t c = 0; c < spec.Counts.size(); ++c) {
        const TCountReport& r = report.Counts[c];
        EXPECT_EQ(r.PerfectUnits, studyReport.Bets[bets[c]].ExpectedUnits);
        EXPECT_EQ(r.PerfectSe, studyReport.Bets[bets[c]].ExpectedSe);
        // No count beats perfect play on its own shoes.
        EXPECT_LE(r.ExpectedUnits, r.PerfectUnits);
        EXPECT_GE(r.BettingCorrelation, -1);
        EXPECT_LE(r.BettingCorrelation, 1);
    }
}

TEST(CountStudy, ATriggerNeverMetBetsNothing)
{
    const TCountStudySpec spec = Spec(SomeCounts(8), 8, 40);
    const TCountStudyReport report = ReportCounts(spec, RunCounts(spec, 2).Sums);
    const TCountReport& never = report.Counts.back();
    EXPECT_EQ(never.Positive, 0);
    EXPECT_EQ(never.BetsPerShoe, 0);
    EXPECT_EQ(never.Frequency, 0);
    // With no bets a mean over the bets would be 0 / 0, and the report has to give 0 instead of a
    // NaN.
    EXPECT_EQ(never.MeanEdge, 0);
    EXPECT_EQ(never.ExpectedUnits, 0);
    EXPECT_EQ(never.RealisedUnits, 0);
    EXPECT_EQ(never.ShareOfPerfect, 0);
    EXPECT_GT(never.PerfectUnits, 0);
    // The same tags at the published trigger do bet, and the correlation is the tags', not the
    // trigger's.
    EXPECT_GT(report.Counts[0].Positive, 0);
    EXPECT_EQ(never.BettingCorrelation, report.Counts[0].BettingCorrelation);
    EXPECT_GT(never.BettingCorrelation, 0.5);
}

TEST(CountStudy, ScanAtEachTriggerIsTheCountAtThatTrigger)
{
    const TCount base = *PresetCount("dragon7-l2-true", 8);
    std::vector<TCount> counts = {base};
    // The published trigger is 4, so these two counts bet from 1 and from 6.
    for (const int32_t step : {-3, 2}) {
        TCount moved = base;
        moved.Trigger += step;
        counts.push_back(moved);
    }
    const TCountStudySpec spec = Spec(counts, 8, 30);
    const TCountSums sums = RunCounts(spec, 2).Sums;
    // Scan is centred: index kScanSteps is the count's own trigger, and a step in the index is a
    // step of 1 in the trigger.
    EXPECT_EQ(sums.Counts[0].Scan[kScanSteps - 3], sums.Counts[1].Expected);
    EXPECT_EQ(sums.Counts[0].Scan[kScanSteps + 2], sums.Counts[2].Expected);
    const TCountStudyReport report = ReportCounts(spec, sums);
    const TCountReport& r = report.Counts[0];
    for (const TScanPoint& p : r.Scan)
        EXPECT_LE(p.ExpectedUnits, r.Scan[r.BestScan].ExpectedUnits);
    EXPECT_EQ(r.Scan[kScanSteps].Trigger, 4);
}

TEST(CountStudy, SameBytesForAnyJobsAndForMergedShards)
{
    const TCountStudySpec spec = Spec(SomeCounts(8), 8, 25, 77);
    // The text is made from the reports as well as the sums, so equal bytes cover the figures
    // derived from the sums too.
    auto text = [&](const TCountStudyFile& file) {
        const TStudyReport study = ReportStudy(file.Spec.Study, file.Study, Compiled());
        return CountStudyJson(file, study, ReportCounts(file.Spec, file.Sums)).dump();
    };
    TCountRun one = RunCounts(spec, 1);
    const TCountStudyFile whole{spec, {}, one.Study, one.Sums};
    const std::string expected = text(whole);
    const TCountRun four = RunCounts(spec, 4);
    EXPECT_TRUE(four.Sums == one.Sums);
    EXPECT_EQ(text({spec, {}, four.Study, four.Sums}), expected);

    std::vector<TCountStudyFile> shards;
    std::vector<std::string> names;
    // The shards arrive out of order and each is run with a different number of jobs; 25 shoes do
    // not divide by three, so they cannot be of equal size either.
    for (const uint64_t k : {3u, 1u, 2u}) {
        const TShard shard{k, 3};
        const TCountRun run = RunCounts(spec, static_cast<int32_t>(k), shard);
        // Through the text, as --merge reads it.
        const TCountStudyFileOrError read =
            ReadCountStudyText(text({spec, shard, run.Study, run.Sums}), "shard");
        ASSERT_TRUE(read.File) << read.Error;
        shards.push_back(*read.File);
        names.push_back("shard-" + std::to_string(k));
    }
    const TCountStudyFileOrError merged = MergeCountShards(shards, names);
    ASSERT_TRUE(merged.File) << merged.Error;
    EXPECT_EQ(text(*merged.File), expected);

    // The last shard pushed was number 2, and it is the one the message must name.
    shards.pop_back();
    const TCountStudyFileOrError missing = MergeCountShards(shards, names);
    EXPECT_FALSE(missing.File);
    EXPECT_NE(missing.Error.find("shard 2/3 is missing"), std::string::npos) << missing.Error;
}

TEST(CountStudyJson, RefusesSumsThatDoNotHoldTogether)
{
    const TCountStudySpec spec = Spec(SomeCounts(8), 8, 5);
    const TCountRun run = RunCounts(spec, 2);
    const TCountStudyFile file{spec, {}, run.Study, run.Sums};
    const nlohmann::ordered_json good = CountStudyJson(
        file, ReportStudy(spec.Study, run.Study, Compiled()), ReportCounts(spec, run.Sums));
    // The untouched text has to be accepted first, or the refusals below might have a cause other
    // than the change.
    ASSERT_TRUE(ReadCountStudyText(good.dump(), "good.json").File);

    struct TTamper
    {
        const char* Expect;
        void (*Change)(nlohmann::ordered_json&);
    };
    // Some changes leave a well-formed value that clashes with another part, such as 4 shoes
    // summed in a study of 5.
    const TTamper tampers[] = {
        {"sums.counts[0].perfect: must be the study's expected units",
         [](nlohmann::ordered_json& j) { j["sums"]["counts"][0]["perfect"] = "0"; }},
        {"sums.counts[1].positive: must be a whole number",
         [](nlohmann::ordered_json& j) { j["sums"]["counts"][1]["positive"] = -1; }},
        {"sums.coups: must be a whole number",
         [](nlohmann::ordered_json& j) { j["sums"]["coups"] = 1; }},
        {"counts[2].kind: must be \"true\" or \"running\"",
         [](nlohmann::ordered_json& j) { j["counts"][2]["kind"] = "neither"; }},
        {"counts: the count", [](nlohmann::ordered_json& j) { j["counts"][0]["bet"] = "tie"; }},
        {"sums.counts[0].scan: must be a list of 21",
         [](nlohmann::ordered_json& j) { j["sums"]["counts"][0]["scan"].erase(0); }},
        {"sums.counts[3].expected: must be a decimal",
         [](nlohmann::ordered_json& j) { j["sums"]["counts"][3]["expected"] = "0.1"; }},
        {"study: sums.shoes", [](nlohmann::ordered_json& j) { j["study"]["sums"]["shoes"] = 4; }},
    };
    for (const TTamper& t : tampers) {
        // A fresh copy for each case, so that the changes do not add up.
        nlohmann::ordered_json bad = good;
        t.Change(bad);
        const TCountStudyFileOrError read = ReadCountStudyText(bad.dump(), "bad.json");
        EXPECT_FALSE(read.File) << t.Expect;
        EXPECT_NE(read.Error.find(std::string("bad.json: ") + t.Expect), std::string::npos)
            << read.Error;
    }
}

} // namespace
