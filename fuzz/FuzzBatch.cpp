// Any bytes as batch input: every line that is not blank or a comment gets a
// row, in order, whichever way the input is cut into chunks and shared out.
#include "Batch.h"

#include "ExitStatus.h"
#include "SharedTables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A line as the reader keeps it: past kMaxBatchLineBytes only blanks may follow,
// or the line is cut before the field the cut went through and not a shoe.
TBatchLine ReadLine(std::string_view line)
{
    if (line.size() <= kMaxBatchLineBytes)
        return ParseBatchLine(line);
    std::string_view kept = line.substr(0, kMaxBatchLineBytes);
    const std::string_view beyond = line.substr(kMaxBatchLineBytes);
    const bool comment = kept.front() == '#';
    if (comment || std::all_of(beyond.begin(), beyond.end(), IsBlank))
        return ParseBatchLine(kept);
    while (!kept.empty() && !IsBlank(kept.back()) && kept.back() != ',')
        kept.remove_suffix(1);
    TBatchLine cut = ParseBatchLine(kept);
    cut.Kind = TBatchLineKind::Malformed;
    return cut;
}

// Ten runs of at most nine digits between single spaces: a shoe for any reader.
std::optional<std::array<int32_t, 10>> PlainShoe(std::string_view line)
{
    std::array<int32_t, 10> counts{};
    size_t field = 0;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        const std::string_view digits = line.substr(start, end - start);
        if (field == counts.size() || digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        counts[field] = 0;
        for (const char c : digits)
            counts[field] = counts[field] * 10 + (c - '0');
        ++field;
        start = end + 1;
    }
    if (field != counts.size())
        return std::nullopt;
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Line by line on their own: the rows a batch run must reproduce.
    std::string expected(kBatchHeader);
    expected += '\n';
    bool complete = true;
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string_view text = std::string_view(input).substr(start, end - start);
        const TBatchLine line = ReadLine(text);
        if (const auto plain = PlainShoe(text)) {
            Require(line.Kind == TBatchLineKind::Shoe);
            for (size_t k = 0; k < plain->size(); ++k)
                Require(line.Counts[k] == (*plain)[k]);
        }
        if (line.Kind != TBatchLineKind::Skipped) {
            const size_t rowStart = expected.size();
            const TBatchRow row = AppendBatchRow(line, Compiled(), expected);
            const std::string_view written = std::string_view(expected).substr(rowStart);
            Require(!written.empty() && written.back() == '\n');
            Require(std::count(written.begin(), written.end(), ',') == 19);
            Require(written.ends_with(std::string(row.Error) + "\n"));
            Require(line.Kind == TBatchLineKind::Shoe || !row.Complete);
            complete = complete && row.Complete;
        }
        start = end + 1;
    }

    // Small chunks over two workers, so that chunk seams and reordering are exercised.
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    TBatchOptions options;
    options.Jobs = 2;
    options.ChunkLines = 3;
    const int status = RunBatch(in, out, err, options, Compiled());
    Require(out.str() == expected);
    Require(status == (complete ? kExitOk : kExitUsage));
    Require(err.str().empty() == complete);
    return 0;
}
