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
//
// With a keeper (TFollowKeeper: the shoe journal of --database, in
// FollowJournal.h) every step is tried on a copy of the shoe and handed to
// the keeper first; only once it holds the step does the copy become the
// shoe, so a step it cannot write is refused like any other and the shoe
// stays as it was. The first shoe is begun in the keeper by the first step
// taken or the first new shoe, not before: a run that takes no event writes
// nothing. A shoe the keeper already held is taken up as it stood, and the
// events continue it.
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
    bool Suits = false;   // the first shoe tracks suits
    std::string Database; // --database: the journal every step is written to; empty for none
    std::string Table;    // --table: its table by name; empty for the journal's first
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

// The tally every followed shoe is dealt with; it lives as long as the program.
[[nodiscard]] const TCompiledTally& FollowTally();

// A rule set as --rules names it, with the text a keeper stores for it: the
// preset's name, or the whole text of the rule file, read once.
struct TFollowRules
{
    std::optional<TRuleSet> Rules;
    std::string Text;
    std::string Error; // when Rules is empty
};
[[nodiscard]] TFollowRules FollowRules(std::string_view presetOrPath);

// What keeps the followed shoe beyond this run.
class TFollowKeeper
{
public:
    virtual ~TFollowKeeper() = default;
    // A new shoe begun from setup with rules (a preset's name or a rule
    // file's text), ending the one kept before; empty when kept, else why not.
    [[nodiscard]] virtual std::string Begin(const TShoeSetup& setup, const std::string& rules) = 0;
    // The shoe after a step; empty when kept, else why not.
    [[nodiscard]] virtual std::string Keep(const TShoe& shoe) = 0;
    // Nothing is waiting to be read (over: the input has ended): a moment
    // for work that no answer should wait on.
    virtual void Rest(bool over) = 0;
};

// What a follow begins with.
struct TFollowStart
{
    TRuleSet Rules;        // of the first shoe and of every new shoe that names none
    std::string RulesText; // Rules as the keeper stores them
    TShoeSetup Setup;      // of the first shoe, when nothing is taken up
    // A shoe the keeper holds already, dealt with FollowTally(), continued by the events.
    std::optional<TShoe> TakenUp;
};

// Reads events until the end of in, handing each step to keeper (none when
// nothing keeps the shoe). Returns kExitOk when every event was taken,
// kExitRefusedEvents when any line was refused, kExitIoFailed for output
// that cannot be written.
[[nodiscard]] int FollowEvents(TFollowStart start, TFollowKeeper* keeper, std::istream& in,
                               std::ostream& out, std::ostream& err);

// Reads events until the end of in, written to the journal when options name
// one. Returns as FollowEvents, and kExitUsage for a rule set that cannot be
// loaded or a journal asked of a program built without it; the journal's own
// refusals are in RunFollowJournal (FollowJournal.h).
[[nodiscard]] int RunFollowMode(const TFollowOptions& options, std::istream& in, std::ostream& out,
                                std::ostream& err);

// What --database says in a program built without the journal.
inline constexpr std::string_view kNoJournalError =
    "this korvalo-cli was built without the journal";

extern const std::string_view kFollowHelp;
