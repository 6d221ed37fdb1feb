// table/common/TableNames.h — the one name of each bet and rule set on screen.
//
// Every widget of korvalo-table that shows a bet or a rule set by name asks
// here, so that the odds lists, the charts, the outlook, the study window and
// the window's title all call a thing the same, in the window's language. A
// bet is named by its definition in the engine (Bets.h): the engine's English
// name, translated under "Bet". Figures that study/ hands back name their bets
// by id, which leads to the same definition; only a bet the engine does not
// know keeps the name it came with. A shipped rule set is named by its preset
// name, translated under "RuleSet"; a table's own rule file by the "name" it
// gives itself, as written. Nothing is stored: ask again after a language
// change.
#pragma once

#include "Bets.h"

#include <QString>

#include <string_view>

// The engine's name of a bet, translated.
[[nodiscard]] QString BetName(const TBetDef& def);
// The bet with this id by BetName; one the engine does not know by `fallback`, as written.
[[nodiscard]] QString BetNameOfId(std::string_view id, std::string_view fallback);
// A shipped rule set's name, translated; any other name as written.
[[nodiscard]] QString PresetName(std::string_view preset);
// A rule set as shown: a preset by PresetName, a rule file by its own name. A
// rule file that calls itself after a preset but deals other bets or pays is
// no preset, and keeps its name as written.
[[nodiscard]] QString RuleSetName(const TRuleSet& rules);
