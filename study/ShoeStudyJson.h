// study/ShoeStudyJson.h — a study as one JSON object, read back and merged.
//
// The object carries the study's parameters (decks, cut, rules and their
// pays, threshold, seed, generator, the study's shoes and the shard), the
// figures of every bet and, under "sums", the raw sums they were formed from.
// Shards of one study merge by adding their sums, which gives the sums of the
// whole run up to rounding; the figures are formed again from them. A merge
// refuses files of different studies, and a shard missing or given twice.
#pragma once

#include "ShoeStudy.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The name of the random numbers, so that files of another generator never merge.
inline constexpr std::string_view kStudyGenerator = "splitmix64-lemire-fisher-yates";

struct TStudyFile
{
    TStudySpec Spec;
    TShard Shard;
    TStudySums Sums;
};

// The whole object; report must have been formed from file's sums.
[[nodiscard]] nlohmann::ordered_json StudyJson(const TStudyFile& file, const TStudyReport& report);

struct TStudyFileOrError
{
    std::optional<TStudyFile> File;
    std::string Error; // when File is empty: "<source>: <what>"
};

// Reads back what StudyJson wrote; the rule set is rebuilt from the pays it lists.
[[nodiscard]] TStudyFileOrError ReadStudyJson(const nlohmann::json& json, std::string_view source);

// The study of every shard, as one unsharded run. sources name the files in errors.
[[nodiscard]] TStudyFileOrError MergeShards(std::span<const TStudyFile> shards,
                                            std::span<const std::string> sources);
