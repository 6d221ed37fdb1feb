// Any bytes as a rule file: the reader must refuse with a message naming the
// file, or give a rule set that a table could really run: known bets, each
// once, a pay for every line, the fixed lines as they are and the others at
// least 0.
#include "RuleFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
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
    Require(!read.Rules->Bets.empty());
    std::set<std::string_view> ids;
    for (const TBet& bet : read.Rules->Bets) {
        Require(bet.Def != nullptr && FindBet(bet.Def->Id) == bet.Def);
        Require(ids.insert(bet.Def->Id).second);
        Require(bet.Pays.size() == bet.Def->Lines.size());
        for (size_t line = 0; line < bet.Pays.size(); ++line) {
            const TBetLine& def = bet.Def->Lines[line];
            if (def.Settable)
                Require(std::isfinite(bet.Pays[line]) && bet.Pays[line] >= 0);
            else
                Require(bet.Pays[line] == def.Pays);
        }
    }
    return 0;
}
