#include "Follow.h"

#include "ExitStatus.h"
#include "OptionText.h"
#include "RuleFile.h"
#include "ShoeOdds.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <istream>
#include <ostream>
#include <streambuf>

namespace {

using TJson = nlohmann::ordered_json;

const TCompiledTally& FollowTally()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

TJson Fraction(long double value, bool known = true)
{
    if (!known || !std::isfinite(value))
        return nullptr;
    return static_cast<double>(value);
}

TJson BetsJson(const TRuleSet& rules, const TCoupOdds& odds)
{
    TJson bets = TJson::object();
    if (!odds.Known)
        return bets;
    for (size_t i = 0; i < rules.Bets.size() && i < odds.Bets.size(); ++i) {
        const TBetOdds& bet = odds.Bets[i];
        bets[std::string(rules.Bets[i].Def->Id)] = {
            {"win", Fraction(i < odds.Win.size() ? odds.Win[i] : 0, bet.Known)},
            {"ev", Fraction(bet.Ev, bet.Known)}};
    }
    return bets;
}

TJson BetsJson(const TRuleSet& rules, const std::vector<TFollowOdds::TBet>& odds)
{
    TJson bets = TJson::object();
    for (size_t i = 0; i < rules.Bets.size() && i < odds.size(); ++i)
        bets[std::string(rules.Bets[i].Def->Id)] = {{"win", Fraction(odds[i].Win, odds[i].Known)},
                                                    {"ev", Fraction(odds[i].Ev, odds[i].Known)}};
    return bets;
}

TJson CoupJson(const TShoe& shoe)
{
    TJson coup = {{"number", 0}, {"complete", false}, {"cards", TJson::object()}};
    if (shoe.Coups().empty())
        return coup;
    const TShoeCoup& last = shoe.Coups().back();
    coup["number"] = last.Number;
    coup["complete"] = last.Complete;
    for (int32_t i = 0; i < last.CardCount; ++i)
        coup["cards"][std::string(SlotName(last.DealtSlots[static_cast<size_t>(i)]))] =
            std::string(RankName(last.Dealt[static_cast<size_t>(i)]));
    if (last.Complete)
        coup["winner"] = std::string(WinnerName(last.Outcome.Winner()));
    return coup;
}

// One line of input, at most kMaxEventBytes of it kept; the rest of a longer
// line is read and dropped, so that a stranger's endless line costs no memory.
// False at the end of input with nothing read.
bool ReadLine(std::streambuf& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof())
            return any;
        any = true;
        if (c == '\n')
            return true;
        if (line.size() < kMaxEventBytes)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}

} // namespace

const std::string_view kFollowHelp =
    "korvalo-cli --follow [--rules R] [--decks D] [--cut C]\n"
    "  Follows a live shoe fed one event per line on standard input: a card (A,\n"
    "  2 to 10, J, Q, K) dealt to the slot the drawing rules give it; burn R, the\n"
    "  burned card turned up; facedown N, the cards burned face down after it;\n"
    "  unseen N, cards already out that nobody saw (a shoe joined part-way);\n"
    "  undo; shoe D [rules R] [cut C], a new shoe of D decks (R a preset). Blank\n"
    "  lines and lines starting with # are skipped. After each event one JSON\n"
    "  line is written and flushed: the line number, the step, the cards out,\n"
    "  the known cards left by rank, the coup with its slots, every bet's chance\n"
    "  of winning and EV for the next coup, during a coup how it can still end,\n"
    "  and the bets positive for the next coup. A refused event writes\n"
    "  {\"line\":n,\"error\":\"...\"}, leaves the shoe as it was, and reading goes on.\n"
    "  The first shoe: --decks (default 8) decks, --cut (default 14; 0 for\n"
    "  none) cards behind the cut card, the rule set --rules (default all).\n"
    "  Exit status: 0 every event taken; 3 some line was refused; 2 a usage\n"
    "  error or output that cannot be written.\n";

TFollowOptionsOrError ParseFollowOptions(std::span<const std::string_view> args)
{
    TFollowOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag != "--rules" && flag != "--decks" && flag != "--cut")
            return {std::nullopt, "unknown option for --follow: " + std::string(flag)};
        if (i + 1 == args.size())
            return {std::nullopt, std::string(flag) + " needs a value"};
        const std::string_view value = args[++i];
        const auto bad = [&](std::string_view what) -> TFollowOptionsOrError {
            return {std::nullopt, std::string(flag) + " must be " + std::string(what) + ", not \"" +
                                      std::string(value) + "\""};
        };
        if (flag == "--rules") {
            if (value.empty())
                return bad("a preset or a rule file");
            options.Rules = value;
        } else if (flag == "--decks") {
            if (!ParseWhole(value, options.Decks) || options.Decks < 1 || options.Decks > kMaxDecks)
                return bad("a whole number from 1 to " + std::to_string(kMaxDecks));
        } else if (!ParseWhole(value, options.Cut) || options.Cut < 0) {
            return bad("a whole number of cards, 0 for none");
        }
    }
    if (const std::string wrong = CheckShoeSetup(TShoeSetup::FromDecks(options.Decks, options.Cut));
        !wrong.empty())
        return {std::nullopt, "the first shoe cannot start: " + wrong};
    return {options, {}};
}

const std::vector<TFollowOdds::TBet>& TFollowOdds::Next(const TShoe& shoe)
{
    const TRuleSet& rules = shoe.Rules();
    bool same = FCompiled && FRules.size() == rules.Bets.size();
    for (size_t i = 0; same && i < rules.Bets.size(); ++i)
        same = FRules[i].first == rules.Bets[i].Def && FRules[i].second == rules.Bets[i].Pays;
    if (!same) {
        FRules.clear();
        for (const ::TBet& bet : rules.Bets)
            FRules.emplace_back(bet.Def, bet.Pays);
        FCompiled.emplace(shoe.Tally(), rules);
        FEv.resize(rules.Bets.size());
        FWin.resize(rules.Bets.size());
    }
    FBets.clear();
    const int32_t n = shoe.CardsLeft();
    if (n < kMinCards)
        return FBets;
    const TPairTally pairs = TallyPairs(shoe.Left(), n);
    (void)FCompiled->Evaluate(shoe.Left().Values(), n, &pairs, FEv, FWin);
    for (size_t i = 0; i < FEv.size(); ++i)
        FBets.push_back({!std::isnan(FEv[i]), FWin[i], FEv[i]});
    return FBets;
}

std::string FollowLine(int64_t line, const TShoeEvent& event, const TShoe& shoe, TFollowOdds& odds)
{
    TJson json;
    json["line"] = line;
    json["step"] = ShoeEventText(event);
    json["cards_out"] = shoe.CardsOut();
    TJson left = TJson::object();
    for (int32_t rank = kAce; rank <= kKing; ++rank)
        left[std::string(RankName(rank))] = shoe.Left()[rank];
    json["known_left"] = std::move(left);
    json["coup"] = CoupJson(shoe);
    const std::vector<TFollowOdds::TBet>& next = odds.Next(shoe);
    json["next"] = BetsJson(shoe.Rules(), next);
    if (shoe.CurrentCoup()) {
        const TCoupOdds current = CurrentCoupOdds(shoe);
        json["current"] = {{"banker", Fraction(current.Banker(), current.Known)},
                           {"player", Fraction(current.Player(), current.Known)},
                           {"tie", Fraction(current.Tie(), current.Known)},
                           {"bets", BetsJson(shoe.Rules(), current)}};
    }
    TJson positive = TJson::array();
    for (size_t i = 0; i < shoe.Rules().Bets.size() && i < next.size(); ++i)
        if (next[i].Known && next[i].Ev > 0)
            positive.push_back(std::string(shoe.Rules().Bets[i].Def->Id));
    json["positive"] = std::move(positive);
    return json.dump();
}

int RunFollowMode(const TFollowOptions& options, std::istream& in, std::ostream& out,
                  std::ostream& err)
{
    TRuleSetOrError rules = LoadRuleSet(options.Rules);
    if (!rules.Rules) {
        err << "korvalo-cli: " << rules.Error << '\n';
        return kExitUsage;
    }
    TShoeFollower follower(FollowTally(), std::move(*rules.Rules),
                           TShoeSetup::FromDecks(options.Decks, options.Cut));
    TFollowOdds odds;
    bool refusedAny = false;
    int64_t number = 0;
    std::string line;
    bool tooLong = false;
    while (in.rdbuf() && ReadLine(*in.rdbuf(), line, tooLong)) {
        ++number;
        std::string error;
        std::string answer;
        if (tooLong) {
            error = "the line is longer than " + std::to_string(kMaxEventBytes) + " bytes";
        } else {
            const TShoeEventOrError read = ParseShoeEvent(line);
            if (read.Event && read.Event->Kind == TShoeEventKind::Nothing)
                continue;
            const TFollowResult result =
                read.Event ? follower.Apply(*read.Event) : TFollowResult{false, read.Error};
            if (result.Accepted)
                answer = FollowLine(number, *read.Event, follower.Shoe(), odds);
            else
                error = result.Error;
        }
        if (answer.empty()) {
            refusedAny = true;
            answer = TJson{{"line", number}, {"error", error}}.dump();
        }
        out << answer << '\n';
        out.flush();
        if (!out)
            return CannotWrite(err, "the follow lines");
    }
    return refusedAny ? kExitRefusedEvents : kExitOk;
}
