// cli/Arguments.h — what korvalo-cli was asked to do, read from its arguments.
//
// ReadArguments is a plain function of the argument strings: it never prints,
// never exits and reads nothing else, so a test or a fuzzer can hand it any
// bytes. It yields the mode with its settings, or the text of a usage error.
#pragma once

#include "Ranks.h"
#include "ShoeTally.h"
#include "Suits.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class TMode
{
    Help,
    Report, // the nine report lines for one shoe
    Batch,  // CSV rows for the shoes on standard input
    Eor,    // the effect of removing one card of each value
    Bets,   // every bet of a rule set for one shoe
    Roads,  // the roads of coup results on standard input
};

struct TArguments
{
    TMode Mode = TMode::Report;
    TShoeCounts Counts = TShoeCounts::Decks(8); // when no counts are given
    bool CountsGiven = false;
    std::optional<TRankCounts> Ranks; // when thirteen counts are given, or 52
    std::optional<TSuitCounts> Suits; // when 52 counts are given, by card
    bool Csv = false;                 // --eor and --bets
    int32_t Jobs = 0;                 // --batch only; 0 means one per core
    bool Bets = false;                // --bets, with --batch or alone
    std::string Rules;                // --rules, a preset or a file; empty if not given
    int32_t Rows = 6;                 // --roads only: rows to a road
};

struct TArgumentsOrError
{
    std::optional<TArguments> Arguments;
    std::string Error; // when Arguments is empty: the usage error, without the program name
};

// Counts for the report are ten plain decimal integers, for --bets and --eor
// ten, thirteen (by rank) or 52 (by card: each rank A to K as ♠ ♥ ♦ ♣). The
// options are --help, --batch, --eor, --bets, --roads, --csv (with --eor or
// --bets), --jobs N (with --batch), --rules R (with --bets or --eor) and
// --rows N (with --roads); an option's value may also follow "=". --database
// reaches here only without --follow, whose options are its own, and is
// refused as going with it.
[[nodiscard]] TArgumentsOrError ReadArguments(std::span<const std::string_view> args);

// A count as an argument: optional sign, then decimal digits, within int32_t.
[[nodiscard]] std::optional<int32_t> ParseCount(std::string_view text);

// The most threads --jobs may ask for; more would only cost memory.
inline constexpr int32_t kMaxJobs = 1024;
