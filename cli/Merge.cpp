#include "Merge.h"

#include "ExitStatus.h"
#include "ShoeStudyJson.h"
#include "Study.h"

#include <fstream>
#include <ostream>
#include <sstream>

TMergeOptionsOrError ParseMergeOptions(std::span<const std::string_view> args)
{
    TMergeOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--table") {
            options.Table = true;
        } else if (arg == "--depth-csv") {
            if (i + 1 == args.size() || args[i + 1].empty())
                return {std::nullopt, "--depth-csv needs a file name"};
            options.DepthCsv = args[++i];
        } else if (arg.starts_with("--")) {
            return {std::nullopt, "unknown option for --merge: " + std::string(arg)};
        } else {
            options.Files.emplace_back(arg);
        }
    }
    if (options.Files.empty())
        return {std::nullopt, "--merge needs the JSON file of every shard"};
    return {options, {}};
}

int RunMergeMode(const TMergeOptions& options, std::ostream& out, std::ostream& err)
{
    std::vector<TStudyFile> shards;
    for (const std::string& name : options.Files) {
        std::ifstream in(name);
        if (!in) {
            err << "korvalo-cli: cannot read " << name << '\n';
            return kExitUsage;
        }
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            err << "korvalo-cli: " << name << ": not JSON\n";
            return kExitUsage;
        }
        TStudyFileOrError file = ReadStudyJson(json, name);
        if (!file.File) {
            err << "korvalo-cli: " << file.Error << '\n';
            return kExitUsage;
        }
        shards.push_back(std::move(*file.File));
    }
    TStudyFileOrError merged = MergeShards(shards, options.Files);
    if (!merged.File) {
        err << "korvalo-cli: " << merged.Error << '\n';
        return kExitUsage;
    }
    const TCompiledTally compiled(BuiltPatterns());
    return WriteStudyOutput(*merged.File, {!options.Table, options.DepthCsv}, compiled, out, err);
}
