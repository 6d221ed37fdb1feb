// study/CountStudyJson.h — a count study as one JSON object, read back and merged.
//
// Under "study", the study of the counted bets at threshold 0 on the same
// shoes, which is perfect play, as a study writes it (ShoeStudyJson.h): the
// shoes, the rules and the shard are its. Beside it "shoes" and "coups", each
// count with its figures under "counts", and under "sums" the raw sums, counts
// as JSON integers and real sums as exact decimals in strings, so that the
// merge of every shard is the very bytes of the unsharded run.
// Everything read is checked before it is believed, and a refusal names the
// source and the member; a merge refuses files of different studies, and a
// shard missing or given twice.
#pragma once

#include "CountStudy.h"
#include "ShoeStudyJson.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TCountStudyFile
{
    TCountStudySpec Spec;
    TShard Shard;
    TStudySums Study; // the bettor's, at threshold 0
    TCountSums Sums;

    [[nodiscard]] TStudyFile StudyFile() const { return {Spec.Study, Shard, Study, true}; }
};

// A count's own members: name, bet, tags, kind, trigger, start.
[[nodiscard]] nlohmann::ordered_json CountJson(const TCount& count);

// The whole object; the reports must have been formed from file's sums.
[[nodiscard]] nlohmann::ordered_json CountStudyJson(const TCountStudyFile& file,
                                                    const TStudyReport& study,
                                                    const TCountStudyReport& report);

// Whether a JSON document is a count study's rather than a study's.
[[nodiscard]] bool IsCountStudyJson(const nlohmann::json& json);

struct TCountStudyFileOrError
{
    std::optional<TCountStudyFile> File;
    std::string Error; // when File is empty: "<source>: <what>"
};

[[nodiscard]] TCountStudyFileOrError ReadCountStudyJson(const nlohmann::json& json,
                                                        std::string_view source);
[[nodiscard]] TCountStudyFileOrError ReadCountStudyText(std::string_view text,
                                                        std::string_view source);

// The study of every shard, as one unsharded run. sources name the files in errors.
[[nodiscard]] TCountStudyFileOrError MergeCountShards(std::span<const TCountStudyFile> shards,
                                                      std::span<const std::string> sources);
