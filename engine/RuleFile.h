// engine/RuleFile.h — a table's own rule set, read from a small JSON file.
//
//   {
//     "name": "Tie 9:1, Dragon Bonus",
//     "bets": [
//       "banker",
//       "player",
//       {"id": "tie", "pays": {"win": 9}},
//       {"id": "dragon_bonus_player",
//        "pays": {"natural_win": 1, "win_by_9": 30, "win_by_8": 10, "win_by_7": 6,
//                 "win_by_6": 4, "win_by_5": 2, "win_by_4": 1}}
//     ]
//   }
//
// A bet is its id alone (default pays) or an object with "id" and "pays"; pays,
// when given, name every line of the bet that a table may set, each once, with
// a number of at least 0. Anything else is refused with what is wrong, and the
// line and column where the parser knows them: a file that reads wrongly must
// never run as if it were right. The parsing is a pure function of the text, so
// the caller reads the file and names it.
#pragma once

#include "Bets.h"

#include <optional>
#include <string>
#include <string_view>

struct TRuleSetOrError
{
    std::optional<TRuleSet> Rules;
    std::string
        Error; // when Rules is empty: "<source>:<line>:<column>: <what>" or "<source>: <what>"
};

// The largest pay a line may be set to. Beyond it a pay is a slip of the
// keyboard, and the EVs it gives are no longer worth reading.
inline constexpr long double kMaxPay = 1'000'000;

// Empty when a line may pay `pay` to one, else what is wrong with it: not a
// finite number, negative, or above kMaxPay. Wherever a pay is read, it is
// checked by this.
[[nodiscard]] std::string CheckPay(long double pay);

[[nodiscard]] TRuleSetOrError ParseRuleSet(std::string_view text, std::string_view source);

// A preset by name, or else a rule file read from that path.
[[nodiscard]] TRuleSetOrError LoadRuleSet(std::string_view presetOrPath);
