// cli/Count.h — korvalo-cli --count: what card counts win against the exact EVs.
//
// The options after --count are read by ParseCountOptions: the study's shoes,
// shape, rules, seed, jobs and shard, and one or more counts, each from
// --tags (with its --trigger and, for a running count, --running --start),
// --count-file or --preset, kept in the order given. RunCountMode reads the
// count files, runs the count study (study/CountStudy.h) and writes an aligned
// table, or with --json one object that --merge can combine with the other
// shards' (study/CountStudyJson.h).
#pragma once

#include "Count.h"
#include "CountStudyJson.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where one count of a run comes from.
struct TCountSource
{
    enum class TFrom : int8_t
    {
        Tags,   // given on the command line: Count
        Preset, // by name: Name
        File,   // a count file at the path Name
    };
    TFrom From = TFrom::Tags;
    TCount Count;
    std::string Name;
};

struct TCountOptions
{
    uint64_t Shoes = 10000;
    int32_t Decks = 8;
    int32_t Cut = 14;
    std::string Rules = "all";
    uint64_t Seed = 0;
    int32_t Jobs = 0;
    TShard Shard;
    bool Json = false;
    std::vector<TCountSource> Counts;
};

struct TCountOptionsOrError
{
    std::optional<TCountOptions> Options;
    std::string Error;
};

// The options that follow --count (the mode's own flag not among them).
[[nodiscard]] TCountOptionsOrError ParseCountOptions(std::span<const std::string_view> args);

// The --help text of --count.
extern const std::string_view kCountHelp;

// Returns kExitOk, or kExitUsage for counts or rules that cannot be used and
// output that cannot be written.
[[nodiscard]] int RunCountMode(const TCountOptions& options, std::ostream& out, std::ostream& err,
                               bool showProgress);

// Writes a finished count study as --count does; shared with --merge.
[[nodiscard]] int WriteCountOutput(const TCountStudyFile& file, bool json,
                                   const TCompiledTally& compiled, std::ostream& out,
                                   std::ostream& err);

void WriteCountTable(const TCountStudyFile& file, const TCountStudyReport& report,
                     std::ostream& out);
