// cli/Study.h — korvalo-cli --study: what perfect knowledge of the cards is worth.
//
// The options after --study are read by ParseStudyOptions; RunStudyMode loads
// the rule set, runs the study (study/ShoeStudy.h) on the jobs asked for, shows a
// progress line when allowed, and writes an aligned table, or with --json one
// JSON object (study/ShoeStudyJson.h) that --merge can combine with the other
// shards'. --depth-csv writes the figures by cards left to a file besides.
#pragma once

#include "ShoeStudy.h"
#include "ShoeStudyJson.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TStudyOptions
{
    uint64_t Shoes = 10000;
    int32_t Decks = 8;
    int32_t Cut = 14;
    std::string Rules = "all";
    double ThresholdPercent = 0;
    uint64_t Seed = 0;
    int32_t Jobs = 0; // every core
    TShard Shard;
    bool Json = false;
    std::string DepthCsv; // empty: none
};

struct TStudyOptionsOrError
{
    std::optional<TStudyOptions> Options;
    std::string Error; // when Options is empty: what is wrong, without the program's name
};

// The options that follow --study (the mode's own flag not among them).
[[nodiscard]] TStudyOptionsOrError ParseStudyOptions(std::span<const std::string_view> args);

// The --help text of --study and --merge.
extern const std::string_view kStudyHelp;

// Runs the study. showProgress allows the progress line on err, which belongs
// on a terminal that the results do not go to. Returns kExitOk, or kExitUsage
// for a rule set that cannot be loaded, an impossible shoe, and output that
// cannot be written.
[[nodiscard]] int RunStudyMode(const TStudyOptions& options, std::ostream& out, std::ostream& err,
                               bool showProgress);

// How a finished study is written, shared with --merge.
struct TStudyOutput
{
    bool Json = false;
    std::string DepthCsv;
};
[[nodiscard]] int WriteStudyOutput(const TStudyFile& file, const TStudyOutput& output,
                                   const TCompiledTally& compiled, std::ostream& out,
                                   std::ostream& err);

// The aligned table of a study, percentages with their standard errors.
void WriteStudyTable(const TStudyFile& file, const TStudyReport& report, std::ostream& out);

// One row per half-deck of cards left and bet.
void WriteDepthCsv(const TStudyFile& file, const TStudyReport& report, std::ostream& out);
