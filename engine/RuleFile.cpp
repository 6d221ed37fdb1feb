/*
 * Turns a preset name or the JSON text of a rule file into a set of bets with their pays, or into
 * one error text that names the source. A preset is tried first; otherwise the file is read up to
 * a size limit, parsed with duplicate keys refused, and walked entry by entry. A known bet keeps
 * its default pays or is given new ones; a bet defined by lines has its conditions worked out once
 * per event, into a table of the line that takes it. The readers throw on a bad rule, and
 * ParseRuleSet turns that into a returned error.
 */
#include "RuleFile.h"

#include "JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Pays read straight into long double, so 0.95 is the long double nearest 0.95.
using TJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                   std::uint64_t, long double>;

// Thrown by the readers below and caught in ParseRuleSet, which puts the source in front; What
// should therefore say which bet and line is meant, but not the file.
struct TRuleError
{
    std::string What;
};

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// The document, with every object's keys each given once; a number too large
// even for long double is placed and refused as the infinite pay it would be.
TJson ParseRuleJson(std::string_view text)
{
    try {
        return ParseJsonWithoutDuplicates<TJson>(text);
    } catch (const TJsonNumberOverflow& e) {
        // CheckPay words the refusal, so the text reads like that of any infinite pay: "the number
        // 1e5000 is not a finite number (number overflow)". The offset is kept for ParseRuleSet to
        // turn into a position.
        throw TJsonPlacedError{e.Offset,
                               "the number " + e.Number + " " +
                                   CheckPay(std::numeric_limits<long double>::infinity()) +
                                   " (number overflow)"};
    }
}

TBet ReadPays(const TBetDef& def, const TJson& pays)
{
    // Starting from the defaults leaves the lines that cannot be set at their fixed pay; the
    // settable ones are all overwritten, since the check at the end refuses a file that leaves one
    // out.
    TBet bet = TBet::Default(def);
    const std::string where = "bet " + Quoted(def.Id) + ": ";
    if (!pays.is_object())
        throw TRuleError{where + "\"pays\" must be an object of line names and numbers"};
    std::set<std::string_view> given;
    for (const auto& [name, value] : pays.items()) {
        size_t line = 0;
        while (line < def.Lines.size() && def.Lines[line].Name != name)
            ++line;
        if (line == def.Lines.size())
            throw TRuleError{where + "no line " + Quoted(name)};
        if (!def.Lines[line].Settable)
            throw TRuleError{where + "the line " + Quoted(name) + " always pays " +
                             (def.Lines[line].Pays < 0 ? "-1" : "0") + " and cannot be set"};
        if (!value.is_number())
            throw TRuleError{where + "the pay of " + Quoted(name) + " is not a number"};
        // An integer beyond 64 bits reaches here as a floating number, and one
        // beyond long double never does (the parser refuses it), so every pay
        // is one of the numbers CheckPay judges.
        const auto pay = value.get<long double>();
        if (const std::string wrong = CheckPay(pay); !wrong.empty())
            throw TRuleError{where + "the pay of " + Quoted(name) + " " + wrong};
        // -0 pays what 0 does, and is shown as 0.
        bet.Pays[line] = pay == 0 ? 0.0L : pay;
        given.insert(def.Lines[line].Name);
    }
    for (const TBetLine& line : def.Lines)
        if (line.Settable && !given.contains(line.Name))
            throw TRuleError{where + "\"pays\" does not give the line " + Quoted(line.Name)};
    return bet;
}

// What a line of a bet a rule file defines asks of the coup: each key that
// the line's "when" gives, as the set of values it allows (bit v for value v).
struct TCondition
{
    std::map<std::string, uint32_t> Numbers; // player_total, banker_total, ... as bit sets
    std::map<std::string, bool> Flags;       // player_natural, player_pair, ...
    std::optional<TWinner> Winner;
};

// The keys of a condition, the values each may take, and what settles them.
struct TConditionKey
{
    std::string_view Name;
    TBetEvents Events;
    int32_t Low; // for a number key, the values allowed; a flag key has Low > High
    int32_t High;
};

// Meets looks conditions up by these same names, so a key added here must also be tested there, or
// it would be accepted and have no effect. A number's values must lie within 0 to 31 to fit the
// bit set.
constexpr std::array<TConditionKey, 15> kConditionKeys = {{
    {"winner", TBetEvents::Outcome, 1, 0},
    {"player_total", TBetEvents::Outcome, 0, 9},
    {"banker_total", TBetEvents::Outcome, 0, 9},
    {"player_cards", TBetEvents::Outcome, 2, 3},
    {"banker_cards", TBetEvents::Outcome, 2, 3},
    {"cards", TBetEvents::Outcome, 4, 6},
    {"margin", TBetEvents::Outcome, 0, 9},
    {"player_natural", TBetEvents::Outcome, 1, 0},
    {"banker_natural", TBetEvents::Outcome, 1, 0},
    {"player_pair", TBetEvents::Pairs, 1, 0},
    {"banker_pair", TBetEvents::Pairs, 1, 0},
    {"pairs_same_rank", TBetEvents::Pairs, 1, 0},
    {"player_suited_pair", TBetEvents::SuitedOpening, 1, 0},
    {"banker_suited_pair", TBetEvents::SuitedOpening, 1, 0},
    {"opening_faces", TBetEvents::Faces, 0, 4},
}};

// Character ranges are compared directly, so capitals, spaces and the bytes of accented letters
// all fail; the length runs from 1 to 40.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A lone number and a list of one mean the same. For player_total, [0, 9] gives 1 | 512 = 513, and
// a value listed twice sets its bit once.
uint32_t ReadValues(const TConditionKey& key, const TJson& value, const std::string& where)
{
    const std::string range = std::to_string(key.Low) + " to " + std::to_string(key.High);
    const auto one = [&](const TJson& number) -> uint32_t {
        // The type is tested first: 4.0 is refused though 4 is taken. An unsigned number above the
        // int64 range turns negative in the conversion and fails the Low test, so the shift sees
        // only values inside the key's range.
        if (!number.is_number_integer() || number.get<int64_t>() < key.Low ||
            number.get<int64_t>() > key.High)
            throw TRuleError{where + Quoted(key.Name) + " takes whole numbers from " + range};
        return uint32_t{1} << number.get<int64_t>();
    };
    if (!value.is_array())
        return one(value);
    if (value.empty())
        throw TRuleError{where + Quoted(key.Name) + " lists no value"};
    uint32_t values = 0;
    for (const TJson& number : value)
        values |= one(number);
    return values;
}

// The kind of event that settles conditions of both kinds: the opening
// cards' pairs and faces are told apart together, suits with them, and the
// outcome with the opening when a bet asks of both.
TBetEvents Joined(TBetEvents a, TBetEvents b)
{
    if (a == b)
        return a;
    const bool suited = SettlesOnSuits(a) || SettlesOnSuits(b);
    // Outcome with Pairs gives Coup, and Coup with SuitedOpening then gives SuitedCoup: once a bet
    // asks of the outcome or of suits, joining more keys keeps that.
    if (a == TBetEvents::Outcome || b == TBetEvents::Outcome || SettlesOnCoup(a) ||
        SettlesOnCoup(b))
        return suited ? TBetEvents::SuitedCoup : TBetEvents::Coup;
    return suited ? TBetEvents::SuitedOpening : TBetEvents::Opening;
}

// A line's "when", and the kind of event it settles on: an outcome, the
// pairs or the faces of the opening four cards (nullopt when it asks nothing).
std::pair<TCondition, std::optional<TBetEvents>> ReadCondition(const TJson& when,
                                                               const std::string& where)
{
    if (!when.is_object())
        throw TRuleError{where + "\"when\" must be an object of conditions"};
    TCondition condition;
    std::optional<TBetEvents> events;
    for (const auto& item : when.items()) {
        const std::string& name = item.key();
        const TJson& value = item.value();
        const auto* key = std::find_if(kConditionKeys.begin(), kConditionKeys.end(),
                                       [&](const TConditionKey& k) { return k.Name == name; });
        if (key == kConditionKeys.end())
            throw TRuleError{where + "unknown condition " + Quoted(name)};
        events = events ? Joined(*events, key->Events) : key->Events;
        // Tested ahead of the flag branch, because the table gives winner Low > High as well and
        // it would be taken for a true or false key.
        if (name == "winner") {
            const std::string winner = value.is_string() ? value.get<std::string>() : "";
            if (winner == "banker")
                condition.Winner = TWinner::Banker;
            else if (winner == "player")
                condition.Winner = TWinner::Player;
            else if (winner == "tie")
                condition.Winner = TWinner::Tie;
            else
                throw TRuleError{where + "\"winner\" is \"banker\", \"player\" or \"tie\""};
        } else if (key->Low > key->High) {
            if (!value.is_boolean())
                throw TRuleError{where + Quoted(name) + " is true or false"};
            condition.Flags[name] = value.get<bool>();
        } else {
            condition.Numbers[name] = ReadValues(*key, value, where);
        }
    }
    // An empty object comes back with no conditions and no kind; such a line meets every event and
    // can serve as a catch-all at the end.
    return {condition, events};
}

// A key the file did not give allows everything. The shift binds tighter than the &: with [8, 9]
// stored as 768, value 8 gives 768 >> 8 = 3, odd, so it is allowed; value 7 gives 6, even, so it
// is not.
bool Allows(const TCondition& condition, const std::string& key, int32_t value)
{
    const auto found = condition.Numbers.find(key);
    return found == condition.Numbers.end() || (found->second >> value & 1) != 0;
}

// False is a demand too: "player_pair": false asks for a coup without that pair, while leaving the
// key out asks nothing.
bool Holds(const TCondition& condition, const std::string& key, bool value)
{
    const auto found = condition.Flags.find(key);
    return found == condition.Flags.end() || found->second == value;
}

// Whether event e, of the kind the bet settles on, meets the condition.
bool Meets(const TCondition& condition, TBetEvents events, int32_t e)
{
    // With this kind, e is itself the number of faces, and opening_faces is the only key the bet
    // can have used.
    if (events == TBetEvents::Faces)
        return Allows(condition, "opening_faces", e);
    // Pairs on both sides make player_pair and banker_pair true together, whatever the ranks. A
    // line with only player_pair true therefore takes PlayerOnly and both of the double events.
    const auto pairsHold = [&](TPairEvent pair) {
        const bool both =
            pair == TPairEvent::BothDifferentRanks || pair == TPairEvent::BothSameRank;
        return Holds(condition, "player_pair", both || pair == TPairEvent::PlayerOnly) &&
               Holds(condition, "banker_pair", both || pair == TPairEvent::BankerOnly) &&
               Holds(condition, "pairs_same_rank", pair == TPairEvent::BothSameRank);
    };
    if (events == TBetEvents::Pairs)
        return pairsHold(static_cast<TPairEvent>(e));
    const auto openingHolds = [&](int32_t opening) {
        const TOpening o = OpeningAt(opening);
        return pairsHold(o.Pair) && Holds(condition, "player_suited_pair", o.PlayerSuited) &&
               Holds(condition, "banker_suited_pair", o.BankerSuited) &&
               Allows(condition, "opening_faces", o.Faces);
    };
    if (events == TBetEvents::Opening || events == TBetEvents::SuitedOpening)
        return openingHolds(e);
    // A joint event is outcome * 100 + opening. For 26102 the remainder 2 is an opening with no
    // pair and two faces, and the quotient 261 is Player 6 with two cards against Banker 5 with
    // three.
    if (SettlesOnCoup(events)) {
        if (!openingHolds(e % kOpeningEventCount))
            return false;
        e /= kOpeningEventCount;
    }
    const TOutcome o = OutcomeAt(e);
    return (!condition.Winner || *condition.Winner == o.Winner()) &&
           Allows(condition, "player_total", o.PlayerTotal) &&
           Allows(condition, "banker_total", o.BankerTotal) &&
           Allows(condition, "player_cards", o.PlayerCards) &&
           Allows(condition, "banker_cards", o.BankerCards) &&
           Allows(condition, "cards", o.Cards()) &&
           Allows(condition, "margin", std::abs(o.PlayerTotal - o.BankerTotal)) &&
           Holds(condition, "player_natural", o.PlayerNatural()) &&
           Holds(condition, "banker_natural", o.BankerNatural());
}

// A bet the file defines: {"id", "name", "lines": [{"line", "pays", "when"}, ...]}.
std::shared_ptr<const TCustomBet> ReadCustomBet(const TJson& entry, const std::string& at)
{
    for (const auto& [key, value] : entry.items())
        if (key != "id" && key != "name" && key != "lines")
            throw TRuleError{at + "unknown key " + Quoted(key) +
                             " (a bet of the file's own has \"id\", \"name\" and \"lines\")"};
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string() || !IsPlainName(id->get<std::string>()))
        throw TRuleError{at + "\"id\" must be a name of small letters, digits and _"};
    auto bet = std::make_shared<TCustomBet>();
    bet->Id = id->get<std::string>();
    const std::string where = "bet " + Quoted(bet->Id) + ": ";
    // Only a clash with a bet FindBet knows is caught here; ReadRules catches an id the file
    // itself gives twice.
    if (FindBet(bet->Id))
        throw TRuleError{where + "the id is a bet Korvalo already has"};
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        throw TRuleError{where + "\"name\" must be a non-empty string"};
    bet->Name = name->get<std::string>();
    const auto lines = entry.find("lines");
    if (lines == entry.end() || !lines->is_array() || lines->empty())
        throw TRuleError{where + "\"lines\" must be a non-empty list of lines"};

    // Conditions, pays and LineNames share one index, the line's place in the file. All three grow
    // only after the checks on a line have passed.
    std::vector<TCondition> conditions;
    std::vector<long double> pays;
    // One kind serves the entire bet, since one table settles all its lines. It is final only
    // after the last line, which is why the table is filled in a second pass.
    std::optional<TBetEvents> events;
    for (size_t i = 0; i < lines->size(); ++i) {
        const TJson& line = (*lines)[i];
        std::string here = where + "line " + std::to_string(i + 1) + ": ";
        if (!line.is_object())
            throw TRuleError{here + "a line is an object with \"line\", \"pays\" and \"when\""};
        for (const auto& [key, value] : line.items())
            if (key != "line" && key != "pays" && key != "when")
                throw TRuleError{here + "unknown key " + Quoted(key) +
                                 " (a line has \"line\", \"pays\" and \"when\")"};
        const auto lineName = line.find("line");
        if (lineName == line.end() || !lineName->is_string() ||
            !IsPlainName(lineName->get<std::string>()))
            throw TRuleError{here + "\"line\" must be a name of small letters, digits and _"};
        const std::string named = lineName->get<std::string>();
        here = where + "line " + std::to_string(i + 1) + " (" + Quoted(named) + "): ";
        if (named == "lose" ||
            std::find(bet->LineNames.begin(), bet->LineNames.end(), named) != bet->LineNames.end())
            throw TRuleError{here + "the name is taken" +
                             (named == "lose" ? " by the line every bet loses on" : "")};
        const auto pay = line.find("pays");
        if (pay == line.end() || !pay->is_number())
            throw TRuleError{here + "\"pays\" must be a number"};
        const auto value = pay->get<long double>();
        if (const std::string wrong = CheckPay(value); !wrong.empty())
            throw TRuleError{here + "the pay " + wrong};
        const auto when = line.find("when");
        if (when == line.end())
            throw TRuleError{here + "no \"when\""};
        auto [condition, kind] = ReadCondition(*when, here);
        if (kind)
            events = events ? Joined(*kind, *events) : kind;
        bet->LineNames.push_back(named);
        conditions.push_back(std::move(condition));
        pays.push_back(value == 0 ? 0.0L : value);
    }
    // If no line asks anything, the outcomes serve as events, and the first line then takes every
    // dealable one.
    const TBetEvents kind = events.value_or(TBetEvents::Outcome);
    // One past the last line stands for losing: with three lines, 0 to 2 are theirs and 3 is the
    // loss.
    const size_t lose = conditions.size();
    std::vector<int64_t> taken(conditions.size(), 0);
    const int32_t count = EventCount(kind);
    for (int32_t e = 0; e < count; ++e) {
        size_t line = lose;
        // An outcome the rules never deal, or an opening no four cards make,
        // has no coup to settle: it loses.
        const bool dealable = kind == TBetEvents::Outcome
                                  ? DealableOutcomes()[static_cast<size_t>(e)]
                              : kind == TBetEvents::Opening || kind == TBetEvents::SuitedOpening
                                  ? Dealable(OpeningAt(e))
                              : SettlesOnCoup(kind) ? DealableCoupEvents()[static_cast<size_t>(e)]
                                                    : true;
        // The order of the lines is their priority: the search stops at the first that matches, so
        // a narrow line must come before a wider one that includes it.
        if (dealable)
            for (size_t i = 0; i < conditions.size() && line == lose; ++i)
                if (Meets(conditions[i], kind, e))
                    line = i;
        if (line != lose)
            ++taken[line];
        bet->Table.push_back(static_cast<int8_t>(line));
    }
    for (size_t i = 0; i < conditions.size(); ++i)
        if (taken[i] == 0)
            throw TRuleError{where + "line " + std::to_string(i + 1) + " (" +
                             Quoted(bet->LineNames[i]) +
                             "): can never match: no coup meets it that an earlier line has "
                             "not taken"};
    TCustomBetOrError made =
        MakeCustomBet(std::move(bet->Id), std::move(bet->Name), kind, std::move(bet->LineNames),
                      std::move(pays), std::move(bet->Table));
    // The prefix was built from the id earlier and holds its own copy, so it can still be used
    // after the id has been moved away.
    if (!made.Bet)
        throw TRuleError{where + made.Error};
    return std::move(made.Bet);
}

TRuleSet ReadRules(const TJson& json)
{
    if (!json.is_object())
        throw TRuleError{"a rule set must be a JSON object with \"bets\""};
    TRuleSet rules{"", {}};
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string())
                throw TRuleError{"\"name\" must be a string"};
            rules.Name = value.get<std::string>();
        } else if (key != "bets") {
            throw TRuleError{"unknown key " + Quoted(key) +
                             " (a rule set has \"name\" and \"bets\")"};
        }
    }
    const auto bets = json.find("bets");
    if (bets == json.end() || !bets->is_array() || bets->empty())
        throw TRuleError{"\"bets\" must be a non-empty list of bets"};
    // Holds views, not copies, so what is inserted must outlive the loop's turn: the ids inside
    // the definitions do, whereas the local name below does not.
    std::set<std::string_view> ids;
    for (size_t i = 0; i < bets->size(); ++i) {
        const TJson& entry = (*bets)[i];
        const std::string where = "bet " + std::to_string(i + 1) + ": ";
        const TJson* id = &entry;
        const TJson* pays = nullptr;
        if (entry.is_object() && entry.contains("lines")) {
            std::shared_ptr<const TCustomBet> custom = ReadCustomBet(entry, where);
            if (!ids.insert(custom->Id).second)
                throw TRuleError{where + "the bet " + Quoted(custom->Id) + " is listed twice"};
            // The default bet is made from the definition before custom is moved from, which
            // leaves that pointer null. The entry in Custom shares ownership, so the definition
            // exists as long as the rule set does.
            rules.Bets.push_back(TBet::Default(custom->Def));
            rules.Custom.push_back(std::move(custom));
            continue;
        }
        if (entry.is_object()) {
            for (const auto& [key, value] : entry.items())
                if (key != "id" && key != "pays")
                    throw TRuleError{where + "unknown key " + Quoted(key) +
                                     " (a bet has \"id\" and \"pays\")"};
            const auto found = entry.find("id");
            if (found == entry.end())
                throw TRuleError{where + "no \"id\""};
            id = &*found;
            const auto foundPays = entry.find("pays");
            if (foundPays != entry.end())
                pays = &*foundPays;
        }
        if (!id->is_string())
            throw TRuleError{where + "a bet is an id or an object with \"id\""};
        const std::string name = id->get<std::string>();
        const TBetDef* def = FindBet(name);
        if (!def)
            throw TRuleError{where + "unknown bet id " + Quoted(name)};
        if (!ids.insert(def->Id).second)
            throw TRuleError{where + "the bet " + Quoted(name) + " is listed twice"};
        rules.Bets.push_back(pays ? ReadPays(*def, *pays) : TBet::Default(*def));
    }
    return rules;
}

} // namespace

std::string CheckPay(long double pay)
{
    // Must come first: NaN compares false with both bounds and would pass them.
    if (!std::isfinite(pay))
        return "is not a finite number";
    if (pay < 0)
        return "is negative";
    // The most itself is allowed. The figure in the text is written out, so it has to change along
    // with kMaxPay.
    if (pay > kMaxPay)
        return "is above the most a line may pay, 1000000";
    return {};
}

TRuleSetOrError ParseRuleSet(std::string_view text, std::string_view source)
{
    TJson json;
    try {
        json = ParseRuleJson(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1, so byte 5 is offset 4; a 0 stays 0 rather than wrapping
        // round.
        return {std::nullopt, std::string(source) + ":" +
                                  TextPosition(text, e.byte - (e.byte > 0)) + ": " +
                                  JsonParserMessage(e.what())};
    } catch (const TJsonPlacedError& e) {
        return {std::nullopt,
                std::string(source) + ":" + TextPosition(text, e.Offset) + ": " + e.What};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, std::string(source) + ": " + JsonParserMessage(e.what())};
    }
    try {
        TRuleSet rules = ReadRules(json);
        if (rules.Name.empty())
            rules.Name = source;
        return {std::move(rules), {}};
    } catch (const TRuleError& e) {
        return {std::nullopt, std::string(source) + ": " + e.What};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, std::string(source) + ": " + JsonParserMessage(e.what())};
    }
}

// Gives either the text or an error that starts with the path. Missing is set only when nothing is
// found under that name, so a caller can tell this from a file that is there but refused.
TFileTextOrError ReadSmallFile(std::string_view path, int64_t maxBytes)
{
    // The system calls need a terminated string, which a view need not be. A zero byte inside the
    // path would cut it short and name another file, so such a path counts as missing.
    const std::string name(path);
    // A negative limit becomes 0, which still lets an empty file through and keeps the later
    // conversion to size_t from giving a huge number.
    maxBytes = std::max<int64_t>(maxBytes, 0);
    const auto refused = [&](const std::string& what) {
        return TFileTextOrError{std::nullopt, name + ": " + what};
    };
    const auto unreadable = [&](int error) {
        return refused("the file cannot be read (" +
                       std::error_code(error, std::generic_category()).message() + ")");
    };
    const std::string tooLarge =
        "the file is larger than " + std::to_string(maxBytes) + " bytes, the most that is read";
    const auto notRegular = [&](mode_t mode) {
        const char* what = S_ISDIR(mode)                    ? "a directory"
                           : S_ISFIFO(mode)                 ? "a pipe"
                           : S_ISSOCK(mode)                 ? "a socket"
                           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                            : "something";
        return refused(std::string(what) + ", not a regular file");
    };

    // Looked at before it is opened: opening a pipe waits for a writer, and
    // opening a device may do what the device does.
    if (name.find('\0') != std::string::npos)
        return {std::nullopt, name + ": no such file", true};
    struct stat info = {};
    if (stat(name.c_str(), &info) != 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {std::nullopt, name + ": no such file", true};
        return unreadable(error);
    }
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);
    // Spares reading a file already known to be too large; the loop below has the final say, as
    // this size can be out of date.
    if (info.st_size > maxBytes)
        return refused(tooLarge);
    // Should the path be changed between the look and the open, O_NONBLOCK
    // keeps a pipe from holding the open, and fstat below refuses it.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return unreadable(errno);
    // Closes the descriptor on each return below, and also if growing the text throws.
    struct TClose
    {
        int Fd;
        ~TClose() { close(Fd); }
    } closer{fd};
    if (fstat(fd, &info) != 0)
        return unreadable(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);

    // One byte past the most, so that a file that has grown is refused too,
    // and a file whose size says nothing (as under /proc) no less.
    const size_t limit = static_cast<size_t>(maxBytes) + 1;
    std::string text;
    while (text.size() < limit) {
        const size_t had = text.size();
        const size_t chunk = std::min<size_t>(65536, limit - had);
        text.resize(had + chunk);
        const ssize_t n = read(fd, text.data() + had, chunk);
        // errno is saved before the string is touched. The string is then cut back to what
        // arrived: -1 counts as 0 bytes, and a short read just leads to another round.
        const int error = errno;
        text.resize(had + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0 && error == EINTR)
            continue;
        if (n < 0)
            return unreadable(error);
        if (n == 0)
            break;
    }
    // At most maxBytes + 1 bytes can have been gathered, and having that last one proves the file
    // too large.
    if (text.size() > static_cast<size_t>(maxBytes))
        return refused(tooLarge);
    return {std::move(text), {}};
}

// Presets win over files: a file that shares its name with a preset is not looked at.
TRuleSetOrError LoadRuleSet(std::string_view presetOrPath)
{
    if (std::optional<TRuleSet> preset = PresetRuleSet(presetOrPath))
        return {std::move(preset), {}};
    TFileTextOrError file = ReadSmallFile(presetOrPath, kMaxRuleFileBytes);
    // A missing file may be a mistyped preset, so this message mentions both; a file that is there
    // but unreadable or too large keeps its own error.
    if (file.Missing)
        return {std::nullopt, std::string(presetOrPath) + ": no such preset, and no such file"};
    if (!file.Text)
        return {std::nullopt, std::move(file.Error)};
    return ParseRuleSet(*file.Text, presetOrPath);
}
