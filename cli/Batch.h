// cli/Batch.h — korvalo-cli --batch: a CSV row for every shoe line of the input.
//
// The calling thread cuts the input into chunks of whole lines; worker threads
// turn each chunk into its rows (read the ten counts, check the shoe, tally it
// with the compiled evaluator, form the five ratios of the report); a writer
// thread puts the chunks out in input order. Only a few chunks per worker are in
// flight at any time, so memory stays bounded however long the input is.
// ParseBatchLine and AppendBatchRow are the same steps for one line, on their own.
#pragma once

#include "CompiledTally.h"
#include "ShoeTally.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kBatchHeader =
    "ace,two,three,four,five,six,seven,eight,nine,ten,total,banker,player,tie,banker_share,"
    "player_share,banker_return,player_return,tie_return,error";

inline constexpr std::string_view kNotTenIntegersText = "not ten integers";

// Longer lines keep only their start, which is enough to show what they hold;
// a line that long is no shoe unless it is mostly blanks.
inline constexpr size_t kMaxBatchLineBytes = 4096;

enum class TBatchLineKind
{
    Skipped, // blank, or a comment starting with "#"
    Shoe,    // ten integers
    Malformed,
};

struct TBatchLine
{
    TBatchLineKind Kind = TBatchLineKind::Skipped;
    // Field k of the line when it is a whole number, for the ten first fields.
    std::array<std::optional<int32_t>, 10> Counts;
};

// Fields are separated by spaces and tabs, or by one comma with blanks around
// it; a carriage return counts as a blank, so CRLF input reads the same. Each
// field is read as a command-line count is (optional sign, decimal, int32_t).
[[nodiscard]] TBatchLine ParseBatchLine(std::string_view line);

struct TBatchRow
{
    bool Complete;          // every result field filled
    std::string_view Error; // the reason when not, as written in the error column
};

// Appends the CSV row of a Shoe or Malformed line, with its line end.
TBatchRow AppendBatchRow(const TBatchLine& line, const TCompiledTally& compiled, std::string& out);

struct TBatchOptions
{
    int32_t Jobs = 1;
    // A progress line on err, which only the caller can know to be a terminal.
    bool Progress = false;
    std::chrono::milliseconds ProgressAfter{1000};
    size_t ChunkLines = 2048;
};

// Reads shoes until the end of in and writes the header and one row per shoe
// line to out, with a message per incomplete row on err. Returns kExitOk when
// every row is complete and kExitUsage otherwise.
[[nodiscard]] int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                           const TBatchOptions& options, const TCompiledTally& compiled);
