// cli/Count.h — korvalo-cli --count: what card counts win against the exact EVs.
//
// The options after --count are read by ParseCountOptions: the study's shoes,
// shape, rules, seed, jobs and shard, and one or more counts, each from
// --tags (with its --trigger and, for a running count, --running --start),
// --count-file or --preset, kept in the order given, or --derive with its bet,
// level and training shoes (cli/CountDerive.cpp). RunCountMode reads the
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

// --derive: a count derived from the bet's effect of removal on training
// shoes, then valued on the test shoes (the study's --shoes and --seed).
struct TDeriveOptions
{
    bool On = false;
    std::string Bet;
    int32_t Level = 0; // 0 until given
    TCountKind Kind = TCountKind::True;
    uint64_t TrainShoes = 100000;
    std::optional<uint64_t> TrainSeed; // the test seed + 1 when not given
    std::string Save;                  // a count file to write the derived count to; empty: none

    // The training seed in force for a test seed.
    [[nodiscard]] uint64_t TrainSeedFor(uint64_t seed) const
    {
        return TrainSeed ? *TrainSeed : seed + 1;
    }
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
    TDeriveOptions Derive;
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

// --count --derive: derives the count, writes it to Derive.Save when asked,
// and values it beside the published counts of its bet on the test shoes.
[[nodiscard]] int RunCountDerive(const TCountOptions& options, std::ostream& out,
                                 std::ostream& err);

// Runs file.Spec on file.Shard and puts the study and the sums in file; false,
// with the reason on err, when the workers could not run.
[[nodiscard]] bool RunCountStudyInto(TCountStudyFile& file, const TCompiledTally& compiled,
                                     const TRunControl& control, std::ostream& err);

// Writes a finished count study as --count does; shared with --merge.
[[nodiscard]] int WriteCountOutput(const TCountStudyFile& file, bool json,
                                   const TCompiledTally& compiled, std::ostream& out,
                                   std::ostream& err);

void WriteCountTable(const TCountStudyFile& file, const TCountStudyReport& report,
                     std::ostream& out);
