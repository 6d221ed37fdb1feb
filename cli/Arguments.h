// cli/Arguments.h — what korvalo-cli was asked to do, read from its arguments.
//
// ReadArguments is a plain function of the argument strings: it never prints,
// never exits and reads nothing else, so a test or a fuzzer can hand it any
// bytes. It yields the mode with its settings, or the text of a usage error.
#pragma once

#include "ShoeTally.h"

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
};

struct TArguments
{
    TMode Mode = TMode::Report;
    TShoeCounts Counts = TShoeCounts::Decks(8); // when no counts are given
    bool Csv = false;                           // --eor only
    int32_t Jobs = 0;                           // --batch only; 0 means one per core
};

struct TArgumentsOrError
{
    std::optional<TArguments> Arguments;
    std::string Error; // when Arguments is empty: the usage error, without the program name
};

// Counts for the report and --eor are ten plain decimal integers; the options are
// --help, --batch, --eor, --csv (with --eor) and --jobs N or --jobs=N (with --batch).
[[nodiscard]] TArgumentsOrError ReadArguments(std::span<const std::string_view> args);

// A count as an argument: optional sign, then decimal digits, within int32_t.
[[nodiscard]] std::optional<int32_t> ParseCount(std::string_view text);

// The most threads --jobs may ask for; more would only cost memory.
inline constexpr int32_t kMaxJobs = 1024;
