// study/ShoeStudyJson.h — a study as one JSON object, read back and merged.
//
// The object carries the study's parameters (decks, cut, rules and their
// pays, threshold, seed, generator, the study's shoes and the shard), the
// figures of every bet and, under "sums", the raw sums they were formed from:
// counts as JSON integers, the real sums as the exact decimals of their
// fixed-point values in strings (ExactSum.h), so that shards of one study
// merge into the very sums, and the very bytes, of the unsharded run. Files
// of earlier versions, whose real sums are JSON numbers, are still read and
// merge among themselves as they did, to within rounding.
//
// Everything read is checked before it is believed: each member's type, that
// counts are whole and in range, that they agree (coups bet on no more than
// coups, the rows by cards left adding up to the coups, the shoes the shard's
// share of the study), that real sums are finite and within what that many
// coups can sum to, squares not negative, and the pays of the rule set as a
// rule file's are. A refusal names the source and the member. A merge refuses
// files of different studies or versions, and a shard missing or given twice.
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
    // False for a file whose real sums were JSON numbers, rounded to doubles
    // by an earlier version; such sums are exact only from here on.
    bool ExactSums = true;
};

// The whole object; report must have been formed from file's sums.
[[nodiscard]] nlohmann::ordered_json StudyJson(const TStudyFile& file, const TStudyReport& report);

struct TStudyFileOrError
{
    std::optional<TStudyFile> File;
    std::string Error; // when File is empty: "<source>: <what>"
};

// Reads back what StudyJson wrote; the rule set is rebuilt from the pays it
// lists, each read as a rule file reads its decimal. Throws nothing.
[[nodiscard]] TStudyFileOrError ReadStudyJson(const nlohmann::json& json, std::string_view source);

// The same from the text of a file; "<source>: not JSON (...)" for text that is not.
[[nodiscard]] TStudyFileOrError ReadStudyText(std::string_view text, std::string_view source);

// The study of every shard, as one unsharded run. sources name the files in errors.
[[nodiscard]] TStudyFileOrError MergeShards(std::span<const TStudyFile> shards,
                                            std::span<const std::string> sources);
