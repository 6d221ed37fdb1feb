#include "RuleFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Pays read straight into long double, so 0.95 is the long double nearest 0.95.
using TJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                   std::uint64_t, long double>;

struct TRuleError
{
    std::string What;
};

// The line and column of a byte offset, both from 1.
std::string Position(std::string_view text, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own text without its "[json.exception...] " prefix.
std::string ParserMessage(const std::string& what)
{
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

TBet ReadPays(const TBetDef& def, const TJson& pays)
{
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
        const auto pay = value.get<long double>();
        if (const std::string wrong = CheckPay(pay); !wrong.empty())
            throw TRuleError{where + "the pay of " + Quoted(name) + " " + wrong};
        bet.Pays[line] = pay;
        given.insert(def.Lines[line].Name);
    }
    for (const TBetLine& line : def.Lines)
        if (line.Settable && !given.contains(line.Name))
            throw TRuleError{where + "\"pays\" does not give the line " + Quoted(line.Name)};
    return bet;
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
    std::set<std::string_view> ids;
    for (size_t i = 0; i < bets->size(); ++i) {
        const TJson& entry = (*bets)[i];
        const std::string where = "bet " + std::to_string(i + 1) + ": ";
        const TJson* id = &entry;
        const TJson* pays = nullptr;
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
    if (!std::isfinite(pay))
        return "is not a finite number";
    if (pay < 0)
        return "is negative";
    if (pay > kMaxPay)
        return "is above the most a line may pay, 1000000";
    return {};
}

TRuleSetOrError ParseRuleSet(std::string_view text, std::string_view source)
{
    TJson json;
    try {
        json = TJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return {std::nullopt, std::string(source) + ":" + Position(text, e.byte - (e.byte > 0)) +
                                  ": " + ParserMessage(e.what())};
    } catch (const nlohmann::json::exception& e) {
        // A number too large even for long double, for one.
        return {std::nullopt, std::string(source) + ": " + ParserMessage(e.what())};
    }
    try {
        TRuleSet rules = ReadRules(json);
        if (rules.Name.empty())
            rules.Name = source;
        return {std::move(rules), {}};
    } catch (const TRuleError& e) {
        return {std::nullopt, std::string(source) + ": " + e.What};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, std::string(source) + ": " + ParserMessage(e.what())};
    }
}

TRuleSetOrError LoadRuleSet(std::string_view presetOrPath)
{
    if (std::optional<TRuleSet> preset = PresetRuleSet(presetOrPath))
        return {std::move(preset), {}};
    const std::string path(presetOrPath);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {std::nullopt, path + ": no such preset, and the file cannot be read"};
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return {std::nullopt, path + ": the file cannot be read"};
    return ParseRuleSet(text.str(), path);
}
