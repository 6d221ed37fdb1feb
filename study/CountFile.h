// study/CountFile.h — a count read from a small JSON file, and written to one.
//
//   {
//     "name": "dragon7-l2-running",
//     "bet": "dragon7",
//     "tags": [1, 0, 0, -1, -1, -1, -1, 2, 2, 0],
//     "kind": "running",
//     "trigger": 0,
//     "start": -32
//   }
//
// "tags" holds 10 integers by value (A, 2 ... 9, T) or 13 by rank (A, 2 ...
// 10, J, Q, K); "kind" is "true" or "running"; "start" (the running count
// before the first card, 0 when left out) and "trigger" are numbers, the start
// whole. Every other key is refused, as is a key given twice, and anything the
// count cannot be kept with (CheckCount): a file that reads wrongly must never
// run as if it were right. A refusal names the source, and the line and column
// of the key or the fault where they are known, as a rule file's does; the file
// itself is read by ReadSmallFile (engine/RuleFile.h).
#pragma once

#include "Count.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A count file is a few hundred bytes.
inline constexpr int64_t kMaxCountFileBytes = 64 << 10;

struct TCountOrError
{
    std::optional<TCount> Count;
    std::string
        Error; // when Count is empty: "<source>:<line>:<column>: <what>" or "<source>: <what>"
};

// A pure function of the text. The bet is checked to be one the engine knows.
[[nodiscard]] TCountOrError ParseCountFile(std::string_view text, std::string_view source);

// Reads the file at path by ReadSmallFile with kMaxCountFileBytes and parses it.
[[nodiscard]] TCountOrError LoadCountFile(std::string_view path);

// The text of a count file that ParseCountFile reads back to the same count.
[[nodiscard]] std::string CountFileText(const TCount& count);
