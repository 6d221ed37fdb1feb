// The study's bettor and sums against a recomputation of the test's own, the
// same figures for any job count and for merged shards, the merge refusing
// what is not one study, and, on a study large enough, expected and realised
// units and the flat EV agreeing with what they estimate.
#include "ShoeStudy.h"

#include "BruteForceCoup.h"
#include "RuleFile.h"
#include "ShoeStudyJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stop_token>

namespace {

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// At the default threshold of 0 a bettor takes only bets with a positive EV; tests that need many
// bets pass a negative one. The fixed default seed makes a failure repeatable.
TStudySpec Spec(int32_t decks, uint64_t shoes, long double threshold = 0, uint64_t seed = 11)
{
    TStudySpec spec;
    spec.Shape = {decks, 14};
    spec.RuleSet = *PresetRuleSet("all");
    spec.Threshold = threshold;
    spec.Seed = seed;
    spec.Shoes = shoes;
    return spec;
}

void ExpectNear(long double a, long double b, const char* what)
{
    EXPECT_LE(std::fabs(a - b), 1e-12L * std::max(1.0L, std::fabs(b)))
        << what << ": " << a << " against " << b;
}

// Every count and every exact sum the same, to the last bit.
void ExpectSameSums(const TStudySums& a, const TStudySums& b)
{
    EXPECT_EQ(a.Shoes, b.Shoes);
    EXPECT_EQ(a.Coups, b.Coups);
    EXPECT_EQ(a.Coups2, b.Coups2);
    EXPECT_EQ(a.DepthCoups, b.DepthCoups);
    EXPECT_EQ(a.DepthPositive, b.DepthPositive);
    ASSERT_EQ(a.Bets.size(), b.Bets.size());
    ASSERT_EQ(a.DepthExpected.size(), b.DepthExpected.size());
    for (size_t k = 0; k < a.DepthExpected.size(); ++k)
        EXPECT_EQ(a.DepthExpected[k].Text(), b.DepthExpected[k].Text()) << "depth expected " << k;
    for (size_t i = 0; i < a.Bets.size(); ++i) {
        SCOPED_TRACE(i);
        const TBetSums& x = a.Bets[i];
        const TBetSums& y = b.Bets[i];
        EXPECT_EQ(x.Positive, y.Positive);
        EXPECT_EQ(x.Expected.Text(), y.Expected.Text());
        EXPECT_EQ(x.Flat.Text(), y.Flat.Text());
        EXPECT_EQ(x.Realised.Text(), y.Realised.Text());
        EXPECT_EQ(x.Expected2.Text(), y.Expected2.Text());
        EXPECT_EQ(x.Realised2.Text(), y.Realised2.Text());
        EXPECT_EQ(x.Gap2.Text(), y.Gap2.Text());
        EXPECT_EQ(x.Flat2.Text(), y.Flat2.Text());
        EXPECT_EQ(x.FlatCoups.Text(), y.FlatCoups.Text());
    }
    EXPECT_TRUE(a == b);
}

// The pair event, by the rule as the layout states it.
TPairEvent PairsOf(const int32_t* r)
{
    // r is in dealing order, so the player holds cards 0 and 2 and the banker 1 and 3. Ranks 7 7 7
    // 7 give BothSameRank, 7 9 7 9 BothDifferentRanks, and 7 9 7 2 PlayerOnly. The ranks must not
    // be cut to card values first: a king and a queen both count ten but are no pair.
    const bool player = r[0] == r[2], banker = r[1] == r[3];
    if (player && banker)
        return r[0] == r[1] ? TPairEvent::BothSameRank : TPairEvent::BothDifferentRanks;
    return player ? TPairEvent::PlayerOnly : banker ? TPairEvent::BankerOnly : TPairEvent::None;
}

// Plays study shoes with the real bettor while an observer, called at each coup, works out the
// same figures from the shuffled cards by separate means: a fresh count of the cards seen, the
// oracle's play of the coup and the pair rule above. The sums are compared after each shoe.
TEST(StudyShoe, TheBettorSeesTheUpCardAndTheCoupsButNotTheBurn)
{
    // A threshold below zero makes many bets, so that realised units are
    // summed over many coups.
    for (const long double threshold : {0.0L, -0.05L}) {
        const TStudySpec spec = Spec(2, 1, threshold);
        // One bettor serves eight shoes in turn, so anything it wrongly carried over from one shoe
        // would show in the next.
        TBettor bettor(spec.RuleSet, Compiled(), spec.Threshold);
        const size_t bets = spec.RuleSet.Bets.size();
        for (uint64_t shoe = 0; shoe < 8; ++shoe) {
            SCOPED_TRACE(testing::Message()
                         << "threshold " << double(threshold) << ", shoe " << shoe);
            // PlayStudyShoe shuffles this vector in place, and the observer reads the shoe's order
            // from it; hence the capture by reference.
            std::vector<int32_t> ranks = OrderedDecks(2);
            TStudySums sums(bets, spec.Shape.Cards());
            struct TExpected
            {
                int64_t Positive = 0;
                long double Expected = 0, Realised = 0, Flat = 0;
            };
            TExpected expected[32] = {};
            int32_t nextExpected = 0; // where the test expects the next coup
            const auto observe = [&](const TDealtCoup& coup, const TRankCounts& believed,
                                     int32_t unseen) {
                // Zero means that no coup has been seen yet. The start can be worked out only now,
                // after the shuffle: an up card of 7 burns seven more, so the first coup starts at
                // index 8; a king burns ten, so it starts at 11.
                if (nextExpected == 0)
                    nextExpected = 1 + std::min(ranks[0], 10);
                ASSERT_EQ(coup.First, nextExpected);
                // The full shoe less the up card and every coup card so far;
                // the burned cards, face down, stay in.
                TRankCounts mine = TRankCounts::Decks(2);
                --mine[ranks[0]];
                // Stops short of coup.First: the bettor decides before the coup, so the cards of
                // the coup at hand have to be still in its counts.
                for (int32_t k = 1 + std::min(ranks[0], 10); k < coup.First; ++k)
                    --mine[ranks[static_cast<size_t>(k)]];
                ASSERT_EQ(believed, mine);
                // The face-down burned cards count as unseen. Before the first coup of two decks
                // that makes 104 - 1 = 103, whatever the burn.
                ASSERT_EQ(unseen, std::accumulate(mine.ByRank.begin(), mine.ByRank.end(), 0));

                int values[6], coupRanks[6];
                // Six cards are the longest coup, and the oracle takes as many of them as the
                // drawing rules need. Values stop at 10 for the coup, while the full ranks are
                // kept for the pairs.
                for (int k = 0; k < 6; ++k) {
                    coupRanks[k] = ranks[static_cast<size_t>(coup.First + k)];
                    values[k] = std::min(coupRanks[k], 10);
                }
                const oracle::FullCoup played = oracle::PlayFullCoup(values);
                nextExpected += played.PlayerCards + played.BankerCards;
                const int32_t outcome = OutcomeIndex({played.PlayerPoints, played.BankerPoints,
                                                      played.PlayerCards, played.BankerCards});
                const TPairTally pairTally = TallyPairs(mine, unseen);
                std::vector<long double> ev;
                for (const TBetOdds& odds : EvaluateBets(
                         spec.RuleSet, Compiled().Distribute(mine.Values(), unseen), &pairTally))
                    ev.push_back(odds.Ev);
                for (size_t b = 0; b < bets; ++b) {
                    // Flat comes before the threshold test because it sums the EV over each coup
                    // dealt, bet on or not.
                    expected[b].Flat += ev[b];
                    // An EV equal to the threshold is not bet, so at 0 a break-even bet is passed
                    // over.
                    if (ev[b] <= threshold)
                        continue;
                    const TBet& bet = spec.RuleSet.Bets[b];
                    // Pair bets and coup bets number their events differently, so the event has to
                    // be of the kind that the bet's LineOf expects; the line it returns then
                    // selects the pay.
                    const int32_t event = bet.Def->Events == TBetEvents::Pairs
                                              ? static_cast<int32_t>(PairsOf(coupRanks))
                                              : outcome;
                    ++expected[b].Positive;
                    expected[b].Expected += ev[b];
                    expected[b].Realised += bet.Pays[static_cast<size_t>(bet.Def->LineOf(event))];
                }
            };
            PlayStudyShoe(spec, shoe, bettor, ranks, sums, observe);
            ASSERT_EQ(sums.Shoes, 1u);
            int64_t positive = 0;
            for (size_t b = 0; b < bets; ++b) {
                SCOPED_TRACE(spec.RuleSet.Bets[b].Def->Id);
                EXPECT_EQ(sums.Bets[b].Positive, expected[b].Positive);
                positive += expected[b].Positive;
                ExpectNear(sums.Bets[b].Expected.Value(), expected[b].Expected, "expected");
                ExpectNear(sums.Bets[b].Realised.Value(), expected[b].Realised, "realised");
                ExpectNear(sums.Bets[b].Flat.Value(), expected[b].Flat, "flat");
                // The square of the shoe's total, not the sum of the squared EVs: bets at 0.1 and
                // 0.2 in one shoe give 0.09, not 0.05. The standard errors are taken over shoes,
                // not over coups.
                ExpectNear(sums.Bets[b].Expected2.Value(),
                           expected[b].Expected * expected[b].Expected, "expected2");
            }
            if (threshold < 0) {
                EXPECT_GT(positive, sums.Coups);
            }
        }
    }
}

TEST(StudyReport, FiguresFromTheSumsAsFromEachShoe)
{
    // Each shoe on its own, then the standard errors by the two-pass formula.
    const TStudySpec spec = Spec(1, 40, -0.03L);
    TBettor bettor(spec.RuleSet, Compiled(), spec.Threshold);
    std::vector<int32_t> ranks = OrderedDecks(1);
    const size_t bets = spec.RuleSet.Bets.size();
    TStudySums all(bets, spec.Shape.Cards());
    std::vector<TStudySums> each;
    for (uint64_t shoe = 0; shoe < spec.Shoes; ++shoe) {
        each.emplace_back(bets, spec.Shape.Cards());
        PlayStudyShoe(spec, shoe, bettor, ranks, each.back());
        all.Add(each.back());
    }
    const TStudyReport report = ReportStudy(spec, all, Compiled());
    const double n = static_cast<double>(spec.Shoes);
    // The mean first, then the squared deviations over n - 1, and over n again for the error of
    // the mean. Two shoes with values 1 and 3 have mean 2, squares 2, and an error of sqrt(2 / 1 /
    // 2) = 1.
    auto meanAndSe = [&](auto value) {
        double mean = 0;
        for (const TStudySums& s : each)
            mean += value(s) / n;
        double squares = 0;
        for (const TStudySums& s : each)
            squares += (value(s) - mean) * (value(s) - mean);
        return std::pair(mean, std::sqrt(squares / (n - 1) / n));
    };
    for (size_t b = 0; b < bets; ++b) {
        SCOPED_TRACE(spec.RuleSet.Bets[b].Def->Id);
        const TBetReport& r = report.Bets[b];
        const auto [e, eSe] =
            meanAndSe([&](const TStudySums& s) { return double(s.Bets[b].Expected.Value()); });
        const auto [u, uSe] =
            meanAndSe([&](const TStudySums& s) { return double(s.Bets[b].Realised.Value()); });
        EXPECT_NEAR(r.ExpectedUnits, e, 1e-12);
        EXPECT_NEAR(r.ExpectedSe, eSe, 1e-9);
        EXPECT_NEAR(r.RealisedUnits, u, 1e-12);
        EXPECT_NEAR(r.RealisedSe, uSe, 1e-9);
        // The flat EV: a ratio of sums, its error by the delta method.
        double flat = 0, coups = 0;
        for (const TStudySums& s : each) {
            flat += double(s.Bets[b].Flat.Value());
            coups += double(s.Coups);
        }
        // Total over total, not a mean of each shoe's ratio: shoes differ in their number of
        // coups, and a long shoe has to weigh more than a short one.
        const double ratio = flat / coups;
        // Each shoe's distance from what the common ratio would give for its coups. These
        // distances sum to zero but for rounding, so only their error is of use; divided by the
        // mean coups a shoe it becomes the error of the ratio.
        const auto [resid, residSe] = meanAndSe([&](const TStudySums& s) {
            return double(s.Bets[b].Flat.Value()) - ratio * double(s.Coups);
        });
        EXPECT_NEAR(r.FlatEv, ratio, 1e-14);
        EXPECT_NEAR(r.FlatEvSe, residSe / (coups / n), 1e-9);
        (void)resid;
        EXPECT_EQ(r.Positive, all.Bets[b].Positive);
        if (r.Positive > 0) {
            EXPECT_NEAR(r.MeanEdge, double(all.Bets[b].Expected.Value()) / double(r.Positive),
                        1e-14);
        }
    }
    int64_t depthCoups = 0;
    for (const TDepthRow& row : report.Depth) {
        depthCoups += row.Coups;
        // Rows start at multiples of kDepthCards and include both ends; the total after the loop
        // catches a coup that is lost or counted in two rows.
        EXPECT_EQ(row.CardsFrom % kDepthCards, 0);
        EXPECT_EQ(row.CardsTo, row.CardsFrom + kDepthCards - 1);
    }
    EXPECT_EQ(depthCoups, report.Coups);
}

// 37 shoes do not divide evenly among 3 or 8 jobs, and 64 jobs are more than there are shoes. The
// exact sums do not depend on the order of adding, so equality to the last bit can be demanded.
TEST(RunStudy, SameSumsForAnyJobCount)
{
    const TStudySpec spec = Spec(2, 37);
    TRunControl control;
    control.Jobs = 1;
    const TStudyRun one = RunStudy(spec, {}, Compiled(), control);
    EXPECT_FALSE(one.Cancelled);
    EXPECT_EQ(one.Sums.Shoes, 37u);
    for (const int32_t jobs : {3, 8, 64}) {
        SCOPED_TRACE(jobs);
        control.Jobs = jobs;
        ExpectSameSums(RunStudy(spec, {}, Compiled(), control).Sums, one.Sums);
    }
}

// The shards of a study, each written as JSON and read back.
std::vector<TStudyFile> Shards(const TStudySpec& spec, uint64_t count)
{
    std::vector<TStudyFile> files;
    for (uint64_t k = 1; k <= count; ++k) {
        TStudyFile file{spec, {k, count}, {}};
        TRunControl control;
        control.Jobs = 3;
        file.Sums = RunStudy(spec, file.Shard, Compiled(), control).Sums;
        const std::string text = StudyJson(file, ReportStudy(spec, file.Sums, Compiled())).dump();
        TStudyFileOrError back = ReadStudyJson(nlohmann::json::parse(text), "shard");
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(back.File) << back.Error;
        files.push_back(std::move(*back.File));
    }
    return files;
}

TEST(MergeShards, TheMergeIsTheUnshardedRun)
{
    const TStudySpec spec = Spec(2, 23, -0.02L);
    TRunControl control;
    const TStudyRun whole = RunStudy(spec, {}, Compiled(), control);
    // One shard is the trivial split, 4 do not divide 23 shoes evenly, 23 are as many as the
    // shoes, and with 30 at least seven shards are empty and still have to be written, read and
    // merged.
    for (const uint64_t count : {1u, 4u, 23u, 30u}) {
        SCOPED_TRACE(count);
        std::vector<TStudyFile> shards = Shards(spec, count);
        uint64_t shoes = 0;
        for (const TStudyFile& f : shards)
            shoes += f.Sums.Shoes;
        EXPECT_EQ(shoes, spec.Shoes);
        // In any order.
        std::reverse(shards.begin(), shards.end());
        const TStudyFileOrError merged = MergeShards(shards, {});
        ASSERT_TRUE(merged.File) << merged.Error;
        EXPECT_EQ(merged.File->Shard.Count, 1u);
        ExpectSameSums(merged.File->Sums, whole.Sums);
    }
}

// Bets a rule file defined travel with the shards: read back from each
// shard's JSON alone, wherever the file is, they merge into the unsharded
// run, and a shard whose definition differs is not of the same study.
TEST(MergeShards, BetsOfTheStudysRuleFileMergeWithoutTheFile)
{
    // Two rule sets from this lambda differ in nothing but the pay of pair_win, so the refusal at
    // the end can come only from that number.
    const auto rules = [](int pays) {
        const TRuleSetOrError read = ParseRuleSet(
            R"({"name": "house", "bets": ["banker",
              {"id": "pair_win", "name": "Player Pair Win", "lines": [
                {"line": "win", "pays": )" +
                std::to_string(pays) + R"(, "when": {"winner": "player", "player_pair": true}},
                {"line": "faces", "pays": 3, "when": {"opening_faces": 4}}]}]})",
            "house.json");
        EXPECT_TRUE(read.Rules) << read.Error;
        return *read.Rules;
    };
    // At a threshold of -1 a bet is passed over only if its EV is not above -1, so that pair_win,
    // a rare winner, is still bet often enough to judge.
    TStudySpec spec = Spec(1, 12, -1);
    spec.RuleSet = rules(20);
    const TStudyRun whole = RunStudy(spec, {}, Compiled(), {});
    std::vector<TStudyFile> shards = Shards(spec, 3);
    ASSERT_EQ(shards.size(), 3u);
    for (const TStudyFile& shard : shards) {
        ASSERT_EQ(shard.Spec.RuleSet.Bets.size(), 2u);
        const TBetDef& def = *shard.Spec.RuleSet.Bets[1].Def;
        EXPECT_EQ(def.Id, "pair_win");
        // Its conditions join the winner with the pair, so neither the winner nor the pairs alone
        // can settle it; the events have to be of the Coup kind.
        EXPECT_EQ(def.Events, TBetEvents::Coup);
        EXPECT_EQ(std::vector<int8_t>(def.Table.begin(), def.Table.end()),
                  std::vector<int8_t>(spec.RuleSet.Bets[1].Def->Table.begin(),
                                      spec.RuleSet.Bets[1].Def->Table.end()));
    }
    const TStudyFileOrError merged = MergeShards(shards, {});
    ASSERT_TRUE(merged.File) << merged.Error;
    ExpectSameSums(merged.File->Sums, whole.Sums);
    // The bet was bet on nearly every coup: what it won agrees with its EVs.
    const TStudyReport report = ReportStudy(merged.File->Spec, merged.File->Sums, Compiled());
    EXPECT_GT(report.Bets[1].Positive, report.Bets[1].Coups * 9 / 10);
    EXPECT_LT(std::fabs(report.Bets[1].RealisedUnits - report.Bets[1].ExpectedUnits),
              5 * report.Bets[1].GapSe);

    TStudySpec other = spec;
    other.RuleSet = rules(21);
    std::vector<TStudyFile> mixed = Shards(other, 3);
    mixed[0] = shards[0];
    const TStudyFileOrError refused = MergeShards(mixed, {});
    EXPECT_FALSE(refused.File);
    EXPECT_NE(refused.Error.find("not a shard of the study"), std::string::npos) << refused.Error;
}

TEST(MergeShards, RefusesWhatIsNotEveryShardOfOneStudy)
{
    const TStudySpec spec = Spec(1, 9);
    const std::vector<TStudyFile> three = Shards(spec, 3);
    const std::vector<TStudyFile> two = Shards(spec, 2);
    struct Case
    {
        const char* name;
        std::vector<TStudyFile> files;
        const char* says;
    };
    std::vector<Case> cases;
    // Changes the spec of the middle file only and leaves its sums as they were, so the refusal
    // has to come from comparing the specs.
    auto changed = [&](auto change) {
        std::vector<TStudyFile> files = three;
        change(files[1].Spec);
        return files;
    };
    cases.push_back({"another seed", changed([](TStudySpec& s) { s.Seed = 12; }), "not a shard"});
    cases.push_back(
        {"another threshold", changed([](TStudySpec& s) { s.Threshold = 0.01L; }), "not a shard"});
    cases.push_back(
        {"another cut", changed([](TStudySpec& s) { s.Shape.Cut = 15; }), "not a shard"});
    cases.push_back({"other shoes", changed([](TStudySpec& s) { s.Shoes = 10; }), "not a shard"});
    cases.push_back({"other pays", changed([](TStudySpec& s) { s.RuleSet.Bets[5].Pays[0] = 9; }),
                     "not a shard"});
    // Shard 2/2 stands in the place of 3/3: its spec matches, but it belongs to a division into
    // two.
    cases.push_back({"another split", {three[0], three[1], two[1]}, "another split"});
    cases.push_back({"a shard missing", {three[0], three[2]}, "shard 2/3 is missing"});
    // Given in reverse order, so the missing shard has to be found by its number and not by its
    // place in the list.
    cases.push_back({"the last shard missing", {three[1], three[0]}, "shard 3/3 is missing"});
    cases.push_back({"a shard twice", {three[0], three[1], three[1], three[2]}, "given twice"});
    cases.push_back({"nothing", {}, "no shards"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TStudyFileOrError merged = MergeShards(c.files, {});
        EXPECT_FALSE(merged.File);
        EXPECT_NE(merged.Error.find(c.says), std::string::npos) << merged.Error;
    }
}

TEST(ReadStudyJson, RefusesAnUnfinishedOrBrokenFile)
{
    const TStudySpec spec = Spec(1, 6);
    TStudyFile file{spec, {2, 3}, RunStudy(spec, {2, 3}, Compiled(), {}).Sums};
    const nlohmann::json good =
        nlohmann::json::parse(StudyJson(file, ReportStudy(spec, file.Sums, Compiled())).dump());
    ASSERT_TRUE(ReadStudyJson(good, "f").File);
    struct Case
    {
        const char* name;
        void (*spoil)(nlohmann::json&);
    };
    // Shard 2/3 of six shoes holds two, so a count of 1 is short; 4/3 numbers a shard beyond the
    // count; erase(0) drops a row and leaves the list one too short.
    const Case cases[] = {
        {"fewer shoes than the shard holds", [](nlohmann::json& j) { j["sums"]["shoes"] = 1; }},
        {"another generator", [](nlohmann::json& j) { j["generator"] = "mt19937"; }},
        {"no sums", [](nlohmann::json& j) { j.erase("sums"); }},
        {"a bad shard", [](nlohmann::json& j) { j["shard"] = "4/3"; }},
        {"an unknown bet", [](nlohmann::json& j) { j["rule_set"]["bets"][0]["id"] = "roulette"; }},
        {"short depth rows", [](nlohmann::json& j) { j["sums"]["depth"]["coups"].erase(0); }},
        {"a text for a count", [](nlohmann::json& j) { j["sums"]["coups"] = "many"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json spoilt = good;
        c.spoil(spoilt);
        const TStudyFileOrError back = ReadStudyJson(spoilt, "f.json");
        EXPECT_FALSE(back.File);
        EXPECT_EQ(back.Error.rfind("f.json: ", 0), 0u) << back.Error;
    }
}

TEST(RunStudy, CancelsBetweenShoesAndReportsProgress)
{
    const TStudySpec spec = Spec(2, 400);
    std::stop_source stop;
    // Stopped before the run begins, so it has to return with no shoe played.
    stop.request_stop();
    TRunControl control;
    control.Stop = stop.get_token();
    const TStudyRun none = RunStudy(spec, {}, Compiled(), control);
    EXPECT_TRUE(none.Cancelled);
    EXPECT_EQ(none.Sums.Shoes, 0u);

    // Stopped from the progress callback after its first call.
    std::stop_source later;
    std::vector<std::pair<uint64_t, uint64_t>> calls;
    auto progress = [&](uint64_t done, uint64_t total) {
        calls.emplace_back(done, total);
        later.request_stop();
    };
    control.Stop = later.get_token();
    control.Progress = progress;
    // A short interval brings the first call early in the 400 shoes, so that the stop leaves shoes
    // unplayed.
    control.ProgressMilliseconds = 1;
    control.Jobs = 2;
    const TStudyRun some = RunStudy(spec, {}, Compiled(), control);
    EXPECT_TRUE(some.Cancelled);
    EXPECT_LT(some.Sums.Shoes, spec.Shoes);
    ASSERT_FALSE(calls.empty());
    // The last report has to match the shoes in the sums, so a caller that cancelled knows how
    // many shoes the figures rest on.
    EXPECT_EQ(calls.back().first, some.Sums.Shoes);
    for (const auto& [done, total] : calls)
        EXPECT_EQ(total, spec.Shoes);

    // Uncancelled, the last call reports every shoe.
    calls.clear();
    // A fresh control without a stop token: the callback still stops later, but this run does not
    // listen to it.
    TRunControl full;
    full.Progress = progress;
    const TStudyRun all = RunStudy(Spec(1, 30), {}, Compiled(), full);
    EXPECT_FALSE(all.Cancelled);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), (std::pair<uint64_t, uint64_t>(30, 30)));
}

TEST(RunStudy, UnitsAndFlatEvAgreeWithWhatTheyEstimate)
{
    // Eight decks as the casinos deal them; every bet of every preset.
    const TStudySpec spec = Spec(8, 800, 0, 20261218);
    const TStudyRun run = RunStudy(spec, {}, Compiled(), {});
    const TStudyReport report = ReportStudy(spec, run.Sums, Compiled());
    ASSERT_EQ(report.Bets.size(), spec.RuleSet.Bets.size());
    for (const TBetReport& r : report.Bets) {
        SCOPED_TRACE(r.Id);
        // Generous: five standard errors, and the errors themselves must be real.
        ASSERT_GT(r.GapSe, 0);
        // A zero error would make the limits below zero too, and no absolute difference is less
        // than that.
        ASSERT_GT(r.FlatEvSe, 0);
        EXPECT_LT(std::fabs(r.RealisedUnits - r.ExpectedUnits), 5 * r.GapSe);
        EXPECT_LT(std::fabs(r.FlatEv - r.FullShoeEdge), 5 * r.FlatEvSe);
        EXPECT_FALSE(r.Disagree);
        EXPECT_FALSE(r.FlatOff);
        // Every bet of the layout has a house edge; knowing the cards turns
        // some coups positive, and those win in expectation.
        EXPECT_LT(r.FullShoeEdge, 0);
        EXPECT_GT(r.Positive, 0);
        EXPECT_GT(r.MeanEdge, 0);
        EXPECT_GT(r.ExpectedUnits, 0);
    }
}

// Perfect Pair needs the suits dealt. A bettor that bets every coup wins
// what the EVs say only if the suits are dealt as the EVs assume them; and
// its flat EV must agree with the full shoe's edge, as for every bet by rank.
TEST(RunStudy, PerfectPairOnShoesDealtBySuit)
{
    // A losing bet costs one unit, so no EV falls to -2 and each bet is taken on each coup; hence
    // Positive equals Coups below.
    TStudySpec spec = Spec(8, 400, -2, 20261219);
    spec.RuleSet = *PresetRuleSet("live_pairs");
    const TStudyRun run = RunStudy(spec, {}, Compiled(), {});
    const TStudyReport report = ReportStudy(spec, run.Sums, Compiled());
    for (const TBetReport& r : report.Bets) {
        SCOPED_TRACE(r.Id);
        ASSERT_GT(r.FlatEvSe, 0);
        EXPECT_EQ(r.Positive, r.Coups);
        EXPECT_LT(std::fabs(r.FlatEv - r.FullShoeEdge), 5 * r.FlatEvSe);
        EXPECT_FALSE(r.FlatOff);
        ASSERT_GT(r.GapSe, 0);
        EXPECT_LT(std::fabs(r.RealisedUnits - r.ExpectedUnits), 5 * r.GapSe);
        EXPECT_FALSE(r.Disagree);
    }
    // The last bet of the preset is Perfect Pair. The tolerance is half a unit in the fourth
    // decimal, so the edge has to agree with -0.1303 to that many places.
    EXPECT_NEAR(report.Bets.back().FullShoeEdge, -0.1303, 5e-5);
    // The ranks are those of the same study without suits.
    TStudySpec plain = spec;
    // Only the rule set differs; seed, shoes and shape stay. Drawing suits must not disturb the
    // shuffle of the ranks, or the two studies would deal different coups.
    plain.RuleSet = *PresetRuleSet("standard");
    const TStudyReport byRank =
        ReportStudy(plain, RunStudy(plain, {}, Compiled(), {}).Sums, Compiled());
    EXPECT_EQ(byRank.Coups, report.Coups);
    EXPECT_EQ(byRank.Bets[3].RealisedUnits, report.Bets[3].RealisedUnits); // player_pair
}

TEST(DealSuits, EachRankTakesItsOwnSuitsAndTheRanksStay)
{
    std::vector<int32_t> ranks = OrderedDecks(2);
    ShuffleShoe(7, 3, ranks);
    const std::vector<int32_t> shuffled = ranks;
    std::vector<int32_t> suits, again, other;
    DealSuits(7, 3, ranks, 2, suits);
    DealSuits(7, 3, ranks, 2, again);
    DealSuits(7, 4, ranks, 2, other);
    EXPECT_EQ(ranks, shuffled);
    EXPECT_EQ(suits, again);
    EXPECT_NE(suits, other);
    // Counts each card by rank and suit. Two decks hold eight kings, two of each suit, so the
    // suits have to be dealt out without replacement within a rank; drawing each one independently
    // would hardly give these counts.
    TSuitCounts seen;
    for (size_t i = 0; i < ranks.size(); ++i)
        ++seen(ranks[i], suits[i]);
    EXPECT_EQ(seen, TSuitCounts::Decks(2));
}

} // namespace
