#include "Merge.h"

#include "Count.h"
#include "CountStudyJson.h"
#include "ExitStatus.h"
#include "ShoeStudyJson.h"
#include "Study.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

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

namespace {

// A shard of a study of every bet is some hundred kilobytes; a file far
// beyond that is no shard, and is not read into memory to find out.
constexpr uintmax_t kMaxShardBytes = 64u << 20;

// The text of a shard file, or empty with what is wrong in error.
std::optional<std::string> ReadShardFile(const std::string& name, std::string& error)
{
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(name, code);
    if (code || !std::filesystem::exists(status)) {
        error = "cannot read " + name;
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = name + ": not a regular file";
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(name, code);
    if (!code && size > kMaxShardBytes) {
        error = name + ": " + std::to_string(size) + " bytes, more than a shard's " +
                std::to_string(kMaxShardBytes >> 20) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = "cannot read " + name;
        return std::nullopt;
    }
    // Read to the cap and no further, in case the file grew since its size was taken.
    std::string text;
    std::array<char, 1 << 16> chunk{};
    while (in && text.size() <= kMaxShardBytes) {
        in.read(chunk.data(), chunk.size());
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "cannot read " + name;
        return std::nullopt;
    }
    if (text.size() > kMaxShardBytes) {
        error = name + ": more than a shard's " + std::to_string(kMaxShardBytes >> 20) + " MiB";
        return std::nullopt;
    }
    return text;
}

// The shards of a count study, which the first file shows the files to be.
int MergeCounts(const TMergeOptions& options, std::vector<std::string> texts, std::ostream& out,
                std::ostream& err)
{
    if (!options.DepthCsv.empty()) {
        err << "korvalo-cli: --depth-csv is for the shards of a study, not of a count study\n";
        return kExitUsage;
    }
    std::vector<TCountStudyFile> shards;
    for (size_t k = 0; k < texts.size(); ++k) {
        TCountStudyFileOrError file = ReadCountStudyText(texts[k], options.Files[k]);
        if (!file.File) {
            err << "korvalo-cli: " << file.Error << '\n';
            return kExitUsage;
        }
        shards.push_back(std::move(*file.File));
    }
    TCountStudyFileOrError merged = MergeCountShards(shards, options.Files);
    if (!merged.File) {
        err << "korvalo-cli: " << merged.Error << '\n';
        return kExitUsage;
    }
    const TCompiledTally compiled(BuiltPatterns());
    return WriteCountOutput(*merged.File, !options.Table, compiled, out, err);
}

} // namespace

int RunMergeMode(const TMergeOptions& options, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> texts;
    for (const std::string& name : options.Files) {
        std::string error;
        std::optional<std::string> text = ReadShardFile(name, error);
        if (!text) {
            err << "korvalo-cli: " << error << '\n';
            return kExitUsage;
        }
        texts.push_back(std::move(*text));
    }
    // Every file is of the kind of the first; one of the other kind is refused as not fitting it.
    if (IsCountStudyJson(nlohmann::json::parse(texts.front(), nullptr, false)))
        return MergeCounts(options, std::move(texts), out, err);
    std::vector<TStudyFile> shards;
    for (size_t k = 0; k < texts.size(); ++k) {
        TStudyFileOrError file = ReadStudyText(texts[k], options.Files[k]);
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
