// cli/Merge.h — korvalo-cli --merge: the shards of a study, as the one run they split.
//
// Every file is read and checked before anything is written: each must be a
// study's --json output, all of one study and one split K/N, every shard once.
// The merged sums give the figures, written as --study writes them: JSON by
// default (so that a merge can be merged again or read by the window), the
// table with --table, and --depth-csv as with --study.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TMergeOptions
{
    std::vector<std::string> Files;
    bool Table = false;
    std::string DepthCsv;
};

struct TMergeOptionsOrError
{
    std::optional<TMergeOptions> Options;
    std::string Error;
};

// The arguments that follow --merge: files and the options above.
[[nodiscard]] TMergeOptionsOrError ParseMergeOptions(std::span<const std::string_view> args);

// Returns kExitOk, or kExitUsage for a file that cannot be read or merged and
// output that cannot be written.
[[nodiscard]] int RunMergeMode(const TMergeOptions& options, std::ostream& out, std::ostream& err);
