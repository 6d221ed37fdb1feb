// Any bytes as a shard of a study for --merge: the reader must refuse with a
// message naming the file, or give a study whose counts hold together, whose
// figures can be formed without undefined behaviour, and that is written and
// read back to the very same sums; a whole study merges on its own.
#include "SharedTables.h"
#include "ShoeStudyJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireCountsHold(const TStudyFile& file)
{
    const TStudySums& s = file.Sums;
    const size_t bets = file.Spec.RuleSet.Bets.size();
    Require(bets > 0 && s.Bets.size() == bets);
    Require(s.Shoes == file.Shard.ShoesOf(file.Spec.Shoes));
    Require(s.Coups >= 0 && s.Coups2 >= 0);
    int64_t rows = 0;
    for (const int64_t coups : s.DepthCoups) {
        Require(coups >= 0 && coups <= s.Coups);
        rows += coups;
    }
    Require(rows == s.Coups);
    for (size_t b = 0; b < bets; ++b) {
        Require(s.Bets[b].Positive >= 0 && s.Bets[b].Positive <= s.Coups);
        Require(!s.Bets[b].Expected2.Negative() && !s.Bets[b].Gap2.Negative());
        int64_t positive = 0;
        for (size_t d = 0; d < s.DepthRows(); ++d) {
            Require(s.DepthPositive[d * bets + b] <= s.DepthCoups[d]);
            positive += s.DepthPositive[d * bets + b];
        }
        Require(positive == s.Bets[b].Positive);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TStudyFileOrError read = ReadStudyText(text, "fuzz.json");
    if (!read.File) {
        Require(read.Error.starts_with("fuzz.json: "));
        return 0;
    }
    const TStudyFile& file = *read.File;
    RequireCountsHold(file);
    const TStudyReport report = ReportStudy(file.Spec, file.Sums, Compiled());
    Require(report.Bets.size() == file.Spec.RuleSet.Bets.size());

    const TStudyFileOrError back = ReadStudyText(StudyJson(file, report).dump(), "again.json");
    Require(back.File.has_value());
    Require(back.File->ExactSums && back.File->Sums == file.Sums);
    if (file.Shard.Count == 1) {
        const TStudyFileOrError merged = MergeShards(std::span(&file, 1), {});
        Require(merged.File.has_value() && merged.File->Sums == file.Sums);
    }
    return 0;
}
