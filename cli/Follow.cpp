/*
 * Follows a shoe from a stream of text events and answers each with one flushed JSON line.
 * FollowEvents reads and parses a line, lets TFollowedShoe apply it, and has FollowLine describe
 * the resulting shoe with odds from TFollowOdds, which reuses its compiled bets while the rules
 * stay the same. When a keeper is present, a step is tried on a copy and must be kept before the
 * followed shoe changes, so the two do not drift apart after a refusal. RunFollowMode starts all
 * this without a keeper, or hands over to the journal code when a database is named.
 */
#include "Follow.h"

#include "ExitStatus.h"
#include "OptionText.h"
#ifdef KORVALO_CLI_JOURNAL
#include "FollowJournal.h"
#endif
#include "RuleFile.h"
#include "ShoeOdds.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <istream>
#include <ostream>
#include <streambuf>

namespace {

using TJson = nlohmann::ordered_json;

// One line of input, at most kMaxEventBytes of it kept; the rest of a longer
// line is read and dropped, so that a stranger's endless line costs no memory.
// False at the end of input with nothing read.
bool ReadLine(std::streambuf& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
        // Held as an int because the end marker lies outside the range of a byte; stored in a
        // char, it could be confused with a real byte.
        const int c = in.sbumpc();
        // A last line without a newline is still returned as a line, and the call after it returns
        // false.
        if (c == std::char_traits<char>::eof())
            return any;
        any = true;
        if (c == '\n')
            return true;
        // A line of exactly kMaxEventBytes passes; the first byte beyond that sets tooLong, and
        // reading continues to the newline so that the next call starts on a fresh line.
        if (line.size() < kMaxEventBytes)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}

} // namespace

// Built on the first call and alive until the program ends, so a reference to it stays valid for
// any shoe made with it.
const TCompiledTally& FollowTally()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

const std::string_view kFollowHelp =
    "korvalo-cli --follow [--rules R] [--decks D] [--cut C] [--suits]\n"
    "                     [--database PATH [--table NAME]]\n"
    "  Follows a live shoe fed one event per line on standard input: a card (A,\n"
    "  2 to 10, J, Q, K; with its suit, K\u2660 or Ks, in a shoe that tracks suits)\n"
    "  dealt to the slot the drawing rules give it; burn R, the\n"
    "  burned card turned up; facedown N, the cards burned face down after it;\n"
    "  unseen N, cards already out that nobody saw (a shoe joined part-way);\n"
    "  undo; shoe D [rules R] [cut C] [suits], a new shoe of D decks (R a\n"
    "  preset; suits: each card comes with its suit). Blank\n"
    "  lines and lines starting with # are skipped. After each event one JSON\n"
    "  line is written and flushed: the line number, the step, the cards out,\n"
    "  the known cards left by rank, the coup with its slots, every bet's chance\n"
    "  of winning and EV for the next coup, during a coup how it can still end,\n"
    "  and the bets positive for the next coup. A refused event writes\n"
    "  {\"line\":n,\"error\":\"...\"}, leaves the shoe as it was, and reading goes on.\n"
    "  The first shoe: --decks (default 8) decks, --cut (default 14; 0 for\n"
    "  none) cards behind the cut card, the rule set --rules (default all);\n"
    "  --suits: each of its cards comes with its suit.\n"
    "  --database PATH: every step is written to the shoe journal at PATH (made\n"
    "  if missing) before it is answered, as korvalo-table writes it; a step\n"
    "  the journal cannot take is refused. A journal that a running korvalo-table\n"
    "  or korvalo-cli holds is refused. --table NAME: the journal's table of that\n"
    "  name (made if none; default its first). A shoe left open at the table is\n"
    "  taken up, the events continuing it with its own decks and rules; one that\n"
    "  cannot be dealt again from its rows is refused and left as it is.\n"
    "  Otherwise the first step or shoe line begins a shoe in the journal, and\n"
    "  each shoe line ends the shoe and begins the next.\n"
    "  Exit status: 0 every event taken; 3 some line was refused; 2 a usage\n"
    "  error, a journal that cannot be used, or output that cannot be written.\n";

// Options may come in any order, and a repeated one overwrites the earlier value. Checks that
// involve more than one option therefore wait until the loop is done.
TFollowOptionsOrError ParseFollowOptions(std::span<const std::string_view> args)
{
    TFollowOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag == "--suits") {
            options.Suits = true;
            continue;
        }
        if (flag != "--rules" && flag != "--decks" && flag != "--cut" && flag != "--database" &&
            flag != "--table")
            return {std::nullopt, "unknown option for --follow: " + std::string(flag)};
        if (i + 1 == args.size())
            return {std::nullopt, std::string(flag) + " needs a value"};
        // Advances i past the value, so the argument after a flag is taken as its value even when
        // it begins with dashes.
        const std::string_view value = args[++i];
        const auto bad = [&](std::string_view what) -> TFollowOptionsOrError {
            return {std::nullopt, std::string(flag) + " must be " + std::string(what) + ", not \"" +
                                      std::string(value) + "\""};
        };
        if (flag == "--rules") {
            if (value.empty())
                return bad("a preset or a rule file");
            options.Rules = value;
        } else if (flag == "--database") {
            if (value.empty())
                return bad("the path of a shoe journal");
            options.Database = value;
        } else if (flag == "--table") {
            if (value.empty())
                return bad("the name of a table");
            options.Table = value;
        } else if (flag == "--decks") {
            // ParseWhole comes first, so the range is tested only on a number that was actually
            // read.
            if (!ParseWhole(value, options.Decks) || options.Decks < 1 || options.Decks > kMaxDecks)
                return bad("a whole number from 1 to " + std::to_string(kMaxDecks));
        } else if (!ParseWhole(value, options.Cut) || options.Cut < 0) {
            return bad("a whole number of cards, 0 for none");
        }
    }
    if (!options.Table.empty() && options.Database.empty())
        return {std::nullopt, "--table goes with --database"};
    if (const std::string wrong =
            CheckShoeSetup(TShoeSetup::FromDecks(options.Decks, options.Cut, options.Suits));
        !wrong.empty())
        return {std::nullopt, "the first shoe cannot start: " + wrong};
    return {options, {}};
}

// The returned list is a member that the next call refills, so a caller must finish with it before
// asking again.
const std::vector<TFollowOdds::TBet>& TFollowOdds::Next(const TShoe& shoe)
{
    const TRuleSet& rules = shoe.Rules();
    // The compiled bets are reused only if the bets match one by one in order, in both definition
    // and payouts. The tally is not compared, so one TFollowOdds must serve shoes that share a
    // tally.
    bool same = FCompiled && FRules->Bets.size() == rules.Bets.size();
    for (size_t i = 0; same && i < rules.Bets.size(); ++i)
        same =
            FRules->Bets[i].Def == rules.Bets[i].Def && FRules->Bets[i].Pays == rules.Bets[i].Pays;
    if (!same) {
        // A copy is kept for the comparison because the shoe that owns these rules may be replaced
        // by the next event.
        FRules = rules;
        FCompiled.emplace(shoe.Tally(), rules);
        FEv.resize(rules.Bets.size());
        FWin.resize(rules.Bets.size());
    }
    FBets.clear();
    const int32_t n = shoe.CardsLeft();
    // Below kMinCards no further coup can be valued. The empty list makes FollowLine write an
    // empty next object and an empty positive array.
    if (n < kMinCards)
        return FBets;
    const TPairTally pairs = shoe.TracksSuits() ? TallyOpeningFor(rules, shoe.LeftCards(), n)
                                                : TallyOpeningFor(rules, shoe.Left(), n);
    (void)FCompiled->Evaluate(shoe.Left().Values(), n, &pairs, FEv, FWin);
    // Evaluate marks a bet it cannot value with NaN, which becomes Known = false here and null in
    // the output.
    for (size_t i = 0; i < FEv.size(); ++i)
        FBets.push_back({!std::isnan(FEv[i]), FWin[i], FEv[i]});
    return FBets;
}

namespace {

// The line is written as text, in the bytes the JSON library's dump gives:
// building it as a JSON value and dumping that was a third of an event's time.
class TLineWriter
{
public:
    explicit TLineWriter(std::string& out) : FOut(out) {}

    // "key": ; the first member of an object or none before it opens one.
    TLineWriter& Key(std::string_view key)
    {
        Separate();
        String(key);
        FOut += ':';
        // The value belongs directly after the colon, so the comma that Separate would add is held
        // back.
        FFresh = true;
        return *this;
    }
    TLineWriter& Open()
    {
        Separate();
        FOut += '{';
        FFresh = true;
        return *this;
    }
    TLineWriter& Close()
    {
        FOut += '}';
        // The closed object now counts as a written value, so whatever follows it at the outer
        // level gets a comma. This is why a single flag is enough for any depth of nesting.
        FFresh = false;
        return *this;
    }
    TLineWriter& OpenArray()
    {
        Separate();
        FOut += '[';
        FFresh = true;
        return *this;
    }
    TLineWriter& CloseArray()
    {
        FOut += ']';
        FFresh = false;
        return *this;
    }
    TLineWriter& Whole(int64_t value)
    {
        Separate();
        FOut += std::to_string(value);
        return *this;
    }
    TLineWriter& Bool(bool value)
    {
        Separate();
        FOut += value ? "true" : "false";
        return *this;
    }
    // A fraction as the library writes a double; null when unknown or not finite.
    TLineWriter& Fraction(long double value, bool known = true)
    {
        Separate();
        const auto x = static_cast<double>(value);
        // The conversion below accepts only finite numbers, and JSON has no way to write NaN or
        // infinity.
        if (!known || !std::isfinite(x)) {
            FOut += "null";
            return *this;
        }
        // The library's own conversion, the one its dump runs.
        std::array<char, 64> digits{};
        // This function lives in the library's internal namespace, so a library update may change
        // it. It writes no terminating zero, hence the length taken from the returned end.
        const char* end =
            nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), x);
        FOut.append(digits.data(), static_cast<size_t>(end - digits.data()));
        return *this;
    }
    TLineWriter& Text(std::string_view value)
    {
        Separate();
        String(value);
        return *this;
    }

private:
    // FFresh means that no comma is due. For an object with a = 1 and then b, Open sets it, the
    // key a uses it up and sets it again for its value, the 1 clears it, and the key b therefore
    // writes a comma first.
    void Separate()
    {
        if (!FFresh)
            FOut += ',';
        FFresh = false;
    }
    void String(std::string_view value)
    {
        FOut += '"';
        for (const char c : value) {
            // Where char is signed, the bytes of a UTF-8 character are negative and would pass the
            // test for control characters; the cast lets them through unchanged.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                FOut += '\\';
                FOut += c;
            } else if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                FOut += "\\u00";
                FOut += kHex[u >> 4];
                FOut += kHex[u & 15];
            } else {
                FOut += c;
            }
        }
        FOut += '"';
    }

    std::string& FOut;
    bool FFresh = true;
};

// Bets and odds are matched by position and the loop ends with the shorter list, so empty odds
// give an empty object.
void WriteBets(TLineWriter& json, const TRuleSet& rules, const std::vector<TFollowOdds::TBet>& odds)
{
    json.Open();
    for (size_t i = 0; i < rules.Bets.size() && i < odds.size(); ++i) {
        json.Key(rules.Bets[i].Def->Id).Open();
        json.Key("win").Fraction(odds[i].Win, odds[i].Known);
        json.Key("ev").Fraction(odds[i].Ev, odds[i].Known);
        json.Close();
    }
    json.Close();
}

// Brings the odds of the running coup into the form used for the next one. Odds that are not known
// leave the list empty, and a bet without a winning chance of its own gets 0.
void WriteBets(TLineWriter& json, const TRuleSet& rules, const TCoupOdds& odds)
{
    std::vector<TFollowOdds::TBet> bets;
    if (odds.Known)
        for (size_t i = 0; i < rules.Bets.size() && i < odds.Bets.size(); ++i)
            bets.push_back(
                {odds.Bets[i].Known, i < odds.Win.size() ? odds.Win[i] : 0, odds.Bets[i].Ev});
    WriteBets(json, rules, bets);
}

void WriteCoup(TLineWriter& json, const TShoe& shoe)
{
    json.Open();
    // The last coup may be running or finished. Before the first coup the pointer is null, and the
    // line then shows number 0, complete false, no cards and no winner.
    const TShoeCoup* last = shoe.Coups().empty() ? nullptr : &shoe.Coups().back();
    json.Key("number").Whole(last ? last->Number : 0);
    json.Key("complete").Bool(last && last->Complete);
    json.Key("cards").Open();
    for (int32_t i = 0; last && i < last->CardCount; ++i) {
        const auto at = static_cast<size_t>(i);
        // A card dealt without a suit is written by its rank alone.
        const int32_t suit = last->DealtSuits[at];
        json.Key(SlotName(last->DealtSlots[at]))
            .Text(suit == kNoSuit ? std::string(RankName(last->Dealt[at]))
                                  : CardName(CardIndex(last->Dealt[at], suit)));
    }
    json.Close();
    if (last && last->Complete)
        json.Key("winner").Text(WinnerName(last->Outcome.Winner()));
    json.Close();
}

} // namespace

// Members appear in the order of these calls. Each Key must be followed by exactly one value,
// which for coup, next and the inner bets is the object written by the helper called right after
// it.
std::string FollowLine(int64_t line, const TShoeEvent& event, const TShoe& shoe, TFollowOdds& odds)
{
    std::string text;
    // Only a starting capacity to avoid repeated growth; a longer line still fits.
    text.reserve(4096);
    TLineWriter json(text);
    json.Open();
    json.Key("line").Whole(line);
    json.Key("step").Text(ShoeEventText(event));
    json.Key("cards_out").Whole(shoe.CardsOut());
    json.Key("known_left").Open();
    for (int32_t rank = kAce; rank <= kKing; ++rank)
        json.Key(RankName(rank)).Whole(shoe.Left()[rank]);
    json.Close();
    json.Key("coup");
    WriteCoup(json, shoe);
    const std::vector<TFollowOdds::TBet>& next = odds.Next(shoe);
    json.Key("next");
    WriteBets(json, shoe.Rules(), next);
    // The current member exists only while a coup is under way, so a reader has to allow for its
    // absence.
    if (shoe.CurrentCoup()) {
        const TCoupOdds current = CurrentCoupOdds(shoe);
        json.Key("current").Open();
        json.Key("banker").Fraction(current.Banker(), current.Known);
        json.Key("player").Fraction(current.Player(), current.Known);
        json.Key("tie").Fraction(current.Tie(), current.Known);
        json.Key("bets");
        WriteBets(json, shoe.Rules(), current);
        json.Close();
    }
    json.Key("positive").OpenArray();
    for (size_t i = 0; i < shoe.Rules().Bets.size() && i < next.size(); ++i)
        if (next[i].Known && next[i].Ev > 0)
            json.Text(shoe.Rules().Bets[i].Def->Id);
    json.CloseArray();
    json.Close();
    return text;
}

// Text is what a keeper receives to describe the rules: the preset's name, or the whole content of
// the rule file. A preset wins over a file of the same name.
TFollowRules FollowRules(std::string_view presetOrPath)
{
    if (std::optional<TRuleSet> preset = PresetRuleSet(presetOrPath))
        return {std::move(preset), std::string(presetOrPath), {}};
    // Read once, so that the text kept is the text the rules were read from.
    TFileTextOrError file = ReadSmallFile(presetOrPath, kMaxRuleFileBytes);
    // Tested before the general error because a missing file may just as well be a mistyped
    // preset, and the message names both.
    if (file.Missing)
        return {std::nullopt, {}, std::string(presetOrPath) + ": no such preset, and no such file"};
    if (!file.Text)
        return {std::nullopt, {}, std::move(file.Error)};
    TRuleSetOrError parsed = ParseRuleSet(*file.Text, presetOrPath);
    if (!parsed.Rules)
        return {std::nullopt, {}, std::move(parsed.Error)};
    return {std::move(parsed.Rules), std::move(*file.Text), {}};
}

namespace {

// The shoe the events build, and whether the keeper holds it yet.
class TFollowedShoe
{
public:
    // Members are initialised in the order of their declaration, and FShoe reads FRules, so FRules
    // must stay declared before it. FKept starts true when there is no keeper to tell, or when the
    // shoe was taken up and the keeper already has it.
    TFollowedShoe(TFollowStart start, TFollowKeeper* keeper)
        : FRules(std::move(start.Rules)), FRulesText(std::move(start.RulesText)), FKeeper(keeper),
          FKept(keeper == nullptr || start.TakenUp.has_value()),
          FShoe(start.TakenUp ? std::move(*start.TakenUp)
                              : TShoe(start.Setup, FRules, FollowTally()))
    {
    }

    // A refused event leaves the shoe as it was.
    TFollowResult Take(const TShoeEvent& event)
    {
        if (event.Kind == TShoeEventKind::NewShoe)
            return Begin(event);
        if (!FKeeper)
            return ApplyShoeStep(FShoe, event);
        // The step is tried on a copy so that a refusal by the keeper, which comes after the step
        // itself succeeded, leaves FShoe untouched.
        TShoe next = FShoe;
        if (TFollowResult result = ApplyShoeStep(next, event); !result.Accepted)
            return result;
        // The keeper learns of the first shoe only when a step is accepted, so input with nothing
        // but blank, comment or refused lines begins no shoe there. It is begun with the state
        // before the step, and Keep then adds the step.
        if (!FKept) {
            if (std::string why = FKeeper->Begin(FShoe.Setup(), FRulesText); !why.empty())
                return {false, std::move(why)};
            // Kept now, though the step may yet fail: the keeper holds the shoe as it is.
            FKept = true;
        }
        if (std::string why = FKeeper->Keep(next); !why.empty())
            return {false, std::move(why)};
        FShoe = std::move(next);
        return {true, {}};
    }

    [[nodiscard]] const TShoe& Shoe() const { return FShoe; }

private:
    // An event that names no rules gets those the run started with, not those of the previous
    // shoe: after a shoe line with its own rules, a plain shoe line returns to FRules, which is
    // never reassigned.
    TFollowResult Begin(const TShoeEvent& event)
    {
        TNewShoeOrError made = NewShoeOfEvent(event);
        if (!made.Setup)
            return {false, std::move(made.Error)};
        TShoe next(*made.Setup, made.Rules ? std::move(*made.Rules) : FRules, FollowTally());
        // The keeper is asked before FShoe is replaced, so its refusal leaves the old shoe in use.
        if (FKeeper) {
            if (std::string why =
                    FKeeper->Begin(*made.Setup, made.Rules ? event.Rules : FRulesText);
                !why.empty())
                return {false, std::move(why)};
            FKept = true;
        }
        FShoe = std::move(next);
        return {true, {}};
    }

    TRuleSet FRules;
    std::string FRulesText;
    TFollowKeeper* FKeeper;
    bool FKept;
    TShoe FShoe;
};

} // namespace

int FollowEvents(TFollowStart start, TFollowKeeper* keeper, std::istream& in, std::ostream& out,
                 std::ostream& err)
{
    TFollowedShoe followed(std::move(start), keeper);
    TFollowOdds odds;
    bool refusedAny = false;
    int64_t number = 0;
    std::string line;
    bool tooLong = false;
    while (in.rdbuf()) {
        // Nothing is buffered, so the coming read may wait for a long time; the keeper is told
        // before that happens. The call with true after the loop marks the end of input.
        if (keeper && in.rdbuf()->in_avail() <= 0)
            keeper->Rest(false);
        if (!ReadLine(*in.rdbuf(), line, tooLong))
            break;
        // Blank and comment lines are counted too although they get no answer, so the number in an
        // answer is the position in the input.
        ++number;
        std::string error;
        std::string answer;
        if (tooLong) {
            error = "the line is longer than " + std::to_string(kMaxEventBytes) + " bytes";
        } else {
            const TShoeEventOrError read = ParseShoeEvent(line);
            if (read.Event && read.Event->Kind == TShoeEventKind::Nothing)
                continue;
            // A line that could not be parsed takes the same path as a step the shoe refused, with
            // the parser's message as the reason.
            const TFollowResult result =
                read.Event ? followed.Take(*read.Event) : TFollowResult{false, read.Error};
            if (result.Accepted)
                answer = FollowLine(number, *read.Event, followed.Shoe(), odds);
            else
                error = result.Error;
        }
        // An empty answer marks a refusal; the text from FollowLine begins with a brace and so
        // cannot be empty.
        if (answer.empty()) {
            refusedAny = true;
            answer = TJson{{"line", number}, {"error", error}}.dump();
        }
        out << answer << '\n';
        // Flushed for each line so that a program on the other end of a pipe can read the answer
        // before it sends the next event.
        out.flush();
        if (!out)
            return CannotWrite(err, "the follow lines");
    }
    if (keeper)
        keeper->Rest(true);
    return refusedAny ? kExitRefusedEvents : kExitOk;
}

// The journal branch is chosen when the program is built; a build without it reports a usage error
// for --database and does not go on without keeping the shoe.
int RunFollowMode(const TFollowOptions& options, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    if (!options.Database.empty()) {
#ifdef KORVALO_CLI_JOURNAL
        return RunFollowJournal(options, in, out, err);
#else
        err << "korvalo-cli: " << kNoJournalError << '\n';
        return kExitUsage;
#endif
    }
    TFollowRules rules = FollowRules(options.Rules);
    if (!rules.Rules) {
        err << "korvalo-cli: " << rules.Error << '\n';
        return kExitUsage;
    }
    // The last member stays empty because no shoe is taken up here, so TFollowedShoe builds its
    // first shoe from the setup.
    TFollowStart start{std::move(*rules.Rules),
                       std::move(rules.Text),
                       TShoeSetup::FromDecks(options.Decks, options.Cut, options.Suits),
                       {}};
    return FollowEvents(std::move(start), nullptr, in, out, err);
}
