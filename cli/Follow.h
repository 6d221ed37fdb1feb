// cli/Follow.h — korvalo-cli --follow: a live shoe fed one event per line.
//
// Events (shoe/ShoeEvent.h) are read from standard input as they come; after
// each one a single JSON line goes out and is flushed, before the next event
// is waited for, so that whatever drives the shoe reads its answer at once:
//
//   {"line":n,"step":"K","cards_out":…,"known_left":{"A":…,…,"K":…},
//    "coup":{"number":…,"complete":…,"cards":{"P1":"7",…}},
//    "next":{"<bet id>":{"win":p,"ev":x},…},"current":{…},"positive":[…]}
//
// "step" is the event as the language writes it; "coup" the coup in progress
// or, between coups, the last one dealt (number 0 before the first), with its
// winner once complete; "next" every bet of the rule set for the next coup
// (empty once the shoe is over), with fractions as in the study's JSON and
// null for a figure the shoe cannot give; "current", only while a coup is
// being dealt, how it can still end: Banker, Player and Tie and every bet;
// "positive" the bets whose next-coup EV is above 0, in rule-set order. A
// refused event writes {"line":n,"error":"…"} and leaves the shoe as it was.
// Blank lines and comments are read and answered with nothing.
#pragma once

#include "CompiledBets.h"

#include "ShoeEvent.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TFollowOptions
{
    std::string Rules = "all";
    int32_t Decks = kDefaultDecks;
    int32_t Cut = kDefaultCutCard;
    bool Suits = false; // the first shoe tracks suits
};

struct TFollowOptionsOrError
{
    std::optional<TFollowOptions> Options;
    std::string Error;
};

// The options that follow --follow (the flag itself not among them).
[[nodiscard]] TFollowOptionsOrError ParseFollowOptions(std::span<const std::string_view> args);

// Every bet's chance and EV for the next coup, from the rules' compiled form
// (TCompiledBets), which sums only the outcome sets the bets tell apart; it
// is compiled again only when a new shoe brings other rules.
class TFollowOdds
{
public:
    struct TBet
    {
        bool Known = false; // false for a pair bet without rank counts
        long double Win = 0;
        long double Ev = 0;
    };
    // Empty when the shoe holds too few cards for a coup.
    const std::vector<TBet>& Next(const TShoe& shoe);

private:
    // The rules compiled, held so that a bet a rule file defined outlives the
    // shoe it came with: another bet can never take its place at its address.
    std::optional<TRuleSet> FRules;
    std::optional<TCompiledBets> FCompiled;
    std::vector<long double> FEv;
    std::vector<long double> FWin;
    std::vector<TBet> FBets;
};

// The JSON line for the shoe after the event of input line `line`, without its line end.
[[nodiscard]] std::string FollowLine(int64_t line, const TShoeEvent& event, const TShoe& shoe,
                                     TFollowOdds& odds);

// Reads events until the end of in. Returns kExitOk when every event was
// taken, kExitRefusedEvents when any line was refused, kExitUsage for a rule
// set that cannot be loaded, kExitIoFailed for output that cannot be written.
[[nodiscard]] int RunFollowMode(const TFollowOptions& options, std::istream& in, std::ostream& out,
                                std::ostream& err);

extern const std::string_view kFollowHelp;
