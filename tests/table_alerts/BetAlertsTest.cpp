// When the alerts call out a bet: runs of table states, each step with the
// banner, the bets called out and the cut card as the rules of BetAlerts.h
// give them, and which sounds and notifications each alert sets off.
#include "BetAlerts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// NaN compares false with everything, itself included, so it can stand for an unknown EV in a
// state but never in an expected value checked for equality.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// The default chance of 0.1 serves the runs, which compare ids only; a test that looks at the
// chance itself has to pass its own.
TAlertBet Bet(const char* id, long double ev, long double win = 0.1L)
{
    return {id, ev, win};
}

// A step: the state handed in, and the ids the banner and the call-out must
// hold, in order, and whether the cut card is called out.
struct TStep
{
    // Steps are built by position: state, banner, call-out, cut card. Swapping the two id lists
    // would still compile, since both have the same type.
    TAlertState State;
    std::vector<std::string> Banner;
    std::vector<std::string> Turned;
    // Defaults to false, so a step written with three values still asserts that no cut card is
    // called out.
    bool CutCame = false;
};

// The third value of the state, false here, says that no coup is under way. With the default empty
// table every step of a run belongs to the same table, so nothing counts as news merely because
// the table changed.
TAlertState Between(std::vector<TAlertBet> next, bool cut = false, std::string table = {})
{
    return {std::move(table), std::move(next), false, cut};
}

// Same as Between but with the coup flag set, which is what makes the expected banner empty even
// when a bet is positive.
TAlertState InCoup(std::vector<TAlertBet> next, bool cut = false, std::string table = {})
{
    return {std::move(table), std::move(next), true, cut};
}

// Keeps the order of the bets, so comparing the result checks the ranking as well as the
// membership.
std::vector<std::string> Ids(const std::vector<TAlertBet>& bets)
{
    std::vector<std::string> ids;
    for (const TAlertBet& bet : bets)
        ids.push_back(bet.Id);
    return ids;
}

// The steps of a run go through one watch in turn, so each expectation depends on the steps before
// it; inserting or reordering steps changes what counts as new.
struct TRun
{
    const char* Name;
    std::vector<TStep> Steps;
};

const std::vector<TAlertBet> kAllNegative = {Bet("banker", -0.0106L), Bet("player", -0.0124L),
                                             Bet("tie", -0.1436L)};
// Differs from kAllNegative only in the tie, so going from one to the other turns exactly one bet.
// Both lists must stay above kRuns, which copies them while it is initialized, in order of
// definition.
const std::vector<TAlertBet> kTiePositive = {Bet("banker", -0.0106L), Bet("player", -0.0124L),
                                             Bet("tie", 0.0312L)};

// The call-out is measured against more than the previous banner: a coup empties the banner, yet a
// tie already called beforehand is not called again afterwards. The first step of a run calls
// whatever is positive. For ranking, EVs of 0.01, 0.05 and 0.02 for tie, dragon7 and panda8 give
// the banner dragon7, panda8, tie; tie was called a step earlier, so just the other two are called
// out.
const std::vector<TRun> kRuns = {
    {"a bet turning positive between coups is called once, not on every step it stays so",
     {
         {Between(kAllNegative), {}, {}},
         {Between(kTiePositive), {"tie"}, {"tie"}},
         // A burn between coups: still positive, nothing new to say.
         {Between(kTiePositive), {"tie"}, {}},
         {Between(kTiePositive), {"tie"}, {}},
     }},
    {"the first card of a coup clears the banner; the coup's end shows it again, not called again",
     {
         {Between(kTiePositive), {"tie"}, {"tie"}},
         {InCoup(kTiePositive), {}, {}},
         {InCoup(kTiePositive), {}, {}},
         {Between(kTiePositive), {"tie"}, {}},
     }},
    {"a bet turning positive during a coup is called when the coup ends",
     {
         {Between(kAllNegative), {}, {}},
         {InCoup(kAllNegative), {}, {}},
         {InCoup(kTiePositive), {}, {}},
         {InCoup(kTiePositive), {}, {}},
         {Between(kTiePositive), {"tie"}, {"tie"}},
     }},
    {"a bet positive only in the middle of a coup is never called",
     {
         {Between(kAllNegative), {}, {}},
         {InCoup(kTiePositive), {}, {}},
         {Between(kAllNegative), {}, {}},
     }},
    {"a bet that went negative and came back is called again",
     {
         {Between(kTiePositive), {"tie"}, {"tie"}},
         {InCoup(kTiePositive), {}, {}},
         {Between(kAllNegative), {}, {}},
         {InCoup(kAllNegative), {}, {}},
         {Between(kTiePositive), {"tie"}, {"tie"}},
     }},
    {"several bets: all of them, best first; only the one new among them is called",
     {
         {Between({Bet("tie", 0.01L), Bet("dragon7", -0.2L)}), {"tie"}, {"tie"}},
         {Between({Bet("tie", 0.01L), Bet("dragon7", 0.05L), Bet("panda8", 0.02L)}),
          {"dragon7", "panda8", "tie"},
          {"dragon7", "panda8"}},
         {Between({Bet("tie", -0.01L), Bet("dragon7", 0.05L), Bet("panda8", 0.02L)}),
          {"dragon7", "panda8"},
          {}},
     }},
    {"equal EVs keep the rule set's order",
     {
         {Between({Bet("big", 0.02L), Bet("small", 0.03L), Bet("tie", 0.02L)}),
          {"small", "big", "tie"},
          {"small", "big", "tie"}},
     }},
    {"an EV of 0, a negative zero or an unknown one is not positive; no odds, no banner",
     {
         {Between({Bet("tie", 0.0L), Bet("banker", -0.0L), Bet("player_pair", kNaN)}), {}, {}},
         {Between({Bet("tie", 1e-12L)}), {"tie"}, {"tie"}},
         // The shoe is over: no coup follows, so no odds.
         {Between({}), {}, {}},
     }},
    {"the cut card is called on the step it comes out, and again only after it went back",
     {
         {Between(kAllNegative, false), {}, {}, false},
         {InCoup(kAllNegative, false), {}, {}, false},
         {InCoup(kAllNegative, true), {}, {}, true},
         {InCoup(kAllNegative, true), {}, {}, false},
         {Between(kAllNegative, true), {}, {}, false},
         // Undone, then dealt again.
         {InCoup(kAllNegative, false), {}, {}, false},
         {InCoup(kAllNegative, true), {}, {}, true},
     }},
    {"a bet turning positive and the cut card on the same step are both called",
     {
         {InCoup(kAllNegative, false), {}, {}, false},
         {Between(kTiePositive, true), {"tie"}, {"tie"}, true},
     }},
    {"a state of another table is news: its positive bets and its cut card are called",
     {
         {Between(kTiePositive, true, ""), {"tie"}, {"tie"}, true},
         {Between(kTiePositive, true, "Table 2"), {"tie"}, {"tie"}, true},
         {Between(kTiePositive, true, "Table 2"), {"tie"}, {}, false},
     }},
};

TEST(BetAlertsTest, RunsOfStates)
{
    for (const TRun& run : kRuns) {
        SCOPED_TRACE(run.Name);
        // A new watch for each run, or bets called in the previous run would no longer be news in
        // this one.
        TAlertWatch watch;
        for (size_t i = 0; i < run.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const TStep& step = run.Steps[i];
            // Exactly one call per step, because the watch remembers what it was given: a second
            // call with the same state would find nothing new.
            const TAlerts alerts = watch.Step(step.State);
            EXPECT_EQ(Ids(alerts.Banner), step.Banner);
            EXPECT_EQ(Ids(alerts.TurnedPositive), step.Turned);
            EXPECT_EQ(alerts.CutCardCameOut, step.CutCame);
            // Worked out from the expected values, so a banner that merely stays must leave Any()
            // false.
            EXPECT_EQ(alerts.Any(), !step.Turned.empty() || step.CutCame);
            EXPECT_EQ(alerts.Table, step.State.Table);
            // The banner is its state's alone, whatever came before.
            EXPECT_EQ(alerts.Banner, BannerOf(step.State));
        }
    }
}

TEST(BetAlertsTest, BannerCarriesEachBetsEvAndChance)
{
    // Listed out of order and with a negative bet in between: banker at -0.01 must drop out, and
    // dragon7 at 0.0421 must move ahead of tie at 0.0312.
    const TAlertState state = Between({Bet("tie", 0.0312L, 0.0951L), Bet("banker", -0.01L, 0.45L),
                                       Bet("dragon7", 0.0421L, 0.0225L)});
    const std::vector<TAlertBet> banner = BannerOf(state);
    // An ASSERT, since the lines below index the banner and must not run if it is shorter.
    ASSERT_EQ(banner.size(), 2U);
    // Compares whole bets, not ids, so an EV or chance altered on the way would show. Exact
    // equality works because both sides come from the same literals.
    EXPECT_EQ(banner[0], Bet("dragon7", 0.0421L, 0.0225L));
    EXPECT_EQ(banner[1], Bet("tie", 0.0312L, 0.0951L));
}

TEST(BetAlertsTest, ResetShowsTheBannerButCallsNothing)
{
    struct TCase
    {
        const char* Name;
        TAlertState Opened;
        TAlertState Next;
        std::vector<std::string> OpenedBanner, NextTurned;
        bool NextCut;
    };
    // The middle case matters most: tie is positive on opening, but the coup hides the banner, so
    // it must still be called once the coup ends.
    const TCase cases[] = {
        {"opened on a positive bet and the cut card out: neither is news after",
         Between(kTiePositive, true),
         Between(kTiePositive, true),
         {"tie"},
         {},
         false},
        {"opened during a coup: the bets positive when it ends are called",
         InCoup(kTiePositive),
         Between(kTiePositive),
         {},
         {"tie"},
         false},
        {"opened before the cut card: its coming out is called",
         Between(kAllNegative, false),
         InCoup(kAllNegative, true),
         {},
         {},
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAlertWatch watch;
        // Reset takes the state as the starting point. Given to Step on a new watch, the first
        // case's state would call out both the tie and the cut card; here it must call nothing.
        const TAlerts opened = watch.Reset(c.Opened);
        EXPECT_EQ(Ids(opened.Banner), c.OpenedBanner);
        EXPECT_FALSE(opened.Any());
        const TAlerts next = watch.Step(c.Next);
        EXPECT_EQ(Ids(next.TurnedPositive), c.NextTurned);
        EXPECT_EQ(next.CutCardCameOut, c.NextCut);
    }
}

TEST(BetAlertsTest, PositiveIsAboveZeroOnly)
{
    // The pair at 1e-18 either side of zero rules out any tolerance in the comparison, and
    // infinity counts as positive.
    const struct
    {
        long double Ev;
        bool Positive;
    } cases[] = {{0.0L, false},    {-0.0L, false},
                 {-1e-18L, false}, {1e-18L, true},
                 {0.5L, true},     {-1.0L, false},
                 {kNaN, false},    {std::numeric_limits<long double>::infinity(), true}};
    // The cast affects just the failure message; the check itself uses the full long double.
    for (const auto& c : cases)
        EXPECT_EQ(PositiveEv(c.Ev), c.Positive) << static_cast<double>(c.Ev);
}

TEST(BetAlertsTest, OutputsFollowTheSwitchesAndTheActiveWindow)
{
    TAlerts positive;
    // The same bet goes in both lists, as on the step where it is first called; shownOnly fills
    // the banner alone.
    positive.Banner = positive.TurnedPositive = {Bet("tie", 0.03L)};
    TAlerts cut;
    cut.CutCardCameOut = true;
    TAlerts both = positive;
    both.CutCardCameOut = true;
    TAlerts shownOnly; // a banner that stays: nothing is set off
    shownOnly.Banner = {Bet("tie", 0.03L)};

    // Switch order is the positive chime, the cut card chime, then the desktop notification, as
    // the single-switch variants below show.
    const TAlertSwitches all{true, true, true};
    const TAlertSwitches none{false, false, false};
    const TAlertSwitches noPositiveChime{false, true, true};
    const TAlertSwitches noCutChime{true, false, true};
    const TAlertSwitches noNotify{true, true, false};
    const struct
    {
        const char* Name;
        // A reference to one of the locals above, so those must be declared before the table and
        // outlive it.
        const TAlerts& Alerts;
        TAlertSwitches Switches;
        bool Active;
        TAlertOutputs Expected; // chime positive, chime cut card, notify
    } cases[] = {
        {"positive, window active: the chime only", positive, all, true, {true, false, false}},
        {"positive, window away: the chime and the desktop",
         positive,
         all,
         false,
         {true, false, true}},
        {"positive, its chime off", positive, noPositiveChime, false, {false, false, true}},
        {"positive, the desktop off", positive, noNotify, false, {true, false, false}},
        {"the cut card: its chime, never the desktop", cut, all, false, {false, true, false}},
        {"the cut card, its chime off", cut, noCutChime, true, {false, false, false}},
        {"both at once", both, all, false, {true, true, true}},
        {"both, every switch off", both, none, false, {false, false, false}},
        {"a banner that stays sets nothing off", shownOnly, all, false, {false, false, false}},
    };
    // The notification needs a newly positive bet, its switch on and the window inactive. With
    // both alerts at once it comes from the bet, since the cut card alone gives none.
    for (const auto& c : cases)
        EXPECT_EQ(AlertOutputs(c.Alerts, c.Switches, c.Active), c.Expected) << c.Name;
}

} // namespace
