// Any bytes as a rule file: the reader must refuse with a message naming the
// file, or give a rule set that a table could really run: known bets, each
// once, a pay for every line, the fixed lines as they are and the others
// within CheckPay's range, from a text whose objects give no key twice.
#include "RuleFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Whether some object of the text gives a key twice, told apart by the
// parser's own count: an object that keeps fewer members than it was given
// keys lost one to a repeat.
bool GivesAKeyTwice(std::string_view text)
{
    std::vector<size_t> keys; // of each open object
    bool twice = false;
    const auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::object_start) {
            keys.push_back(0);
        } else if (event == nlohmann::json::parse_event_t::key) {
            ++keys.back();
        } else if (event == nlohmann::json::parse_event_t::object_end) {
            twice = twice || parsed.size() != keys.back();
            keys.pop_back();
        }
        return true;
    };
    const nlohmann::json json = nlohmann::json::parse(text, callback, false);
    return !json.is_discarded() && twice;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TRuleSetOrError read = ParseRuleSet(text, "fuzz.json");
    if (!read.Rules) {
        Require(read.Error.starts_with("fuzz.json"));
        return 0;
    }
    Require(read.Error.empty());
    Require(!GivesAKeyTwice(text));
    Require(!read.Rules->Bets.empty());
    std::set<std::string_view> ids;
    for (const TBet& bet : read.Rules->Bets) {
        Require(bet.Def != nullptr);
        // A bet is the catalogue's, or one the file defined, which the rule
        // set owns: its table has a line for every event, the last of them
        // the line it loses on, and each of the file's lines is met somewhere.
        if (FindBet(bet.Def->Id) != bet.Def) {
            Require(FindBet(bet.Def->Id) == nullptr);
            Require(std::any_of(read.Rules->Custom.begin(), read.Rules->Custom.end(),
                                [&](const auto& custom) { return &custom->Def == bet.Def; }));
            Require(bet.Def->LineOf == nullptr &&
                    bet.Def->Table.size() == static_cast<size_t>(EventCount(bet.Def->Events)));
            Require(LoseLine(*bet.Def) == bet.Def->Lines.size() - 1);
            std::vector<bool> met(bet.Def->Lines.size(), false);
            for (const int8_t line : bet.Def->Table) {
                Require(line >= 0 && static_cast<size_t>(line) < bet.Def->Lines.size());
                met[static_cast<size_t>(line)] = true;
            }
            for (size_t line = 0; line + 1 < met.size(); ++line)
                Require(met[line]);
        }
        Require(ids.insert(bet.Def->Id).second);
        Require(bet.Pays.size() == bet.Def->Lines.size());
        for (size_t line = 0; line < bet.Pays.size(); ++line) {
            const TBetLine& def = bet.Def->Lines[line];
            if (def.Settable)
                Require(CheckPay(bet.Pays[line]).empty() && !std::signbit(bet.Pays[line]));
            else
                Require(bet.Pays[line] == def.Pays);
        }
    }
    return 0;
}
