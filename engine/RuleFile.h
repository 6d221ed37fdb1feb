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
// A bet is its id alone (default pays), an object with "id" and "pays", or a
// bet of the file's own: an object with "id", "name" and "lines", each line a
// name, a pay and the conditions ("when") under which it pays, tried in order
// (the README lists the conditions). Pays,
// when given, name every line of the bet that a table may set, each once, with
// a number from 0 to kMaxPay. No object gives a key twice. Anything else is
// refused with what is wrong, and the line and column where the parser knows
// them: a file that reads wrongly must never run as if it were right. The
// parsing is a pure function of the text; the file itself is read by
// ReadSmallFile, which refuses anything but a regular file of a modest size
// before it reads a byte, so that a path such as /dev/zero or a pipe can
// neither fill the memory nor hang the program.
#pragma once

#include "Bets.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TFileTextOrError
{
    std::optional<std::string> Text;
    std::string Error;    // when Text is empty: "<path>: <what>"
    bool Missing = false; // when Text is empty: nothing is at the path
};

// The whole text of the regular file at `path`, if it has at most `maxBytes`
// bytes. A directory, a device, a pipe or a socket is refused before it is
// opened, and a file larger than maxBytes both by its size and while it is
// read: no more than maxBytes + 1 bytes are ever read, so a file that grows
// meanwhile is refused too rather than read without end.
[[nodiscard]] TFileTextOrError ReadSmallFile(std::string_view path, int64_t maxBytes);

// The most a rule file may hold; the largest real one is a few kilobytes.
inline constexpr int64_t kMaxRuleFileBytes = 1 << 20;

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

// A preset by name, or else a rule file read from that path by ReadSmallFile
// with kMaxRuleFileBytes.
[[nodiscard]] TRuleSetOrError LoadRuleSet(std::string_view presetOrPath);
