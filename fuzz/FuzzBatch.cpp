// Any bytes as batch input: every line that is not blank or a comment gets a
// row, in order, whichever way the input is cut into chunks and shared out.
#include "Batch.h"

#include "ExitStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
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
        const TBatchLine line = ParseBatchLine(std::string_view(input).substr(start, end - start));
        if (line.Kind != TBatchLineKind::Skipped) {
            const size_t rowStart = expected.size();
            const TBatchRow row = AppendBatchRow(line, Compiled(), expected);
            const std::string_view text = std::string_view(expected).substr(rowStart);
            Require(!text.empty() && text.back() == '\n');
            Require(std::count(text.begin(), text.end(), ',') == 19);
            Require(row.Complete == row.Error.empty());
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
