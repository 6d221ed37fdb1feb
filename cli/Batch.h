// cli/Batch.h — korvalo-cli --batch: a CSV row for every shoe line of the input.
//
// The calling thread reads the input into chunks of whole lines (BatchReader);
// worker threads turn each chunk into its rows (BatchPipeline), line by line
// through a TBatchEvaluator; a writer thread takes the chunks in input order,
// puts them out (BatchWriter) and keeps the progress line (BatchProgress). The
// evaluator alone knows the columns: the header and what each line becomes.
// TOddsColumns is the one korvalo-cli uses: read the ten counts, check the
// shoe, tally it with the compiled evaluator, form the five ratios of the
// report. ParseBatchLine and AppendBatchRow are its steps for one line.
//
// A failed write, a failed read, a task that threw or a thread that could not
// be started stops the reading and the workers at once, keeps the rows already
// written, and ends the run with a message and kExitIoFailed.
#pragma once

#include "BatchReader.h"
#include "CompiledTally.h"
#include "ShoeTally.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kBatchHeader =
    "ace,two,three,four,five,six,seven,eight,nine,ten,total,banker,player,tie,banker_share,"
    "player_share,banker_return,player_return,tie_return,error";

inline constexpr std::string_view kNotTenIntegersText = "not ten integers";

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

// The same reading for lines of any number of fields: the first counts.size()
// fields go to counts, each when it is a whole number.
struct TBatchFields
{
    bool Skipped; // blank, or a comment
    size_t Fields;
    bool AllWhole; // every field, not only those kept, a whole number
};
[[nodiscard]] TBatchFields ReadBatchFields(std::string_view line,
                                           std::span<std::optional<int32_t>> counts);

struct TBatchRow
{
    bool Complete;          // every result field filled
    std::string_view Error; // the reason when not, as written in the error column
};

// Appends the CSV row of a Shoe or Malformed line, with its line end.
TBatchRow AppendBatchRow(const TBatchLine& line, const TCompiledTally& compiled, std::string& out);

// The same in two steps, for columns that go between the results and the
// error: the counts and the results, each followed by a comma, with the tally
// from tallyOf(counts, n) for an accepted shoe; then the error and the line end.
TBatchRow AppendBatchResults(const TBatchLine& line,
                             const std::function<TShoeTally(const TShoeCounts&, int32_t)>& tallyOf,
                             std::string& out);
TBatchRow FinishBatchRow(const TBatchRow& row, std::string& out);

// The columns of a batch: its header and the row of each input line. Called
// from several threads at once, so Row must not change the evaluator.
class TBatchEvaluator
{
public:
    virtual ~TBatchEvaluator() = default;

    // The header line, without its line end.
    [[nodiscard]] virtual std::string Header() const = 0;

    // Appends the row of one input line, with its line end, or nothing for a
    // line that gets no row. A cut line lost its end past kMaxBatchLineBytes.
    // The error text must stay valid while the chunk's rows are written: a
    // constant, as every evaluator here has.
    [[nodiscard]] virtual std::optional<TBatchRow> Row(std::string_view line, bool cut,
                                                       std::string& out) const = 0;

    // The rows of a whole chunk, rows[k] for its line k, in order; the same as
    // Row line by line, which is what it does unless an evaluator is faster on
    // many lines at once.
    virtual void ChunkRows(const TBatchChunk& chunk, std::string& out,
                           std::vector<std::optional<TBatchRow>>& rows) const;
};

// kBatchHeader, and a row per shoe line as ParseBatchLine and AppendBatchRow make it.
class TOddsColumns final : public TBatchEvaluator
{
public:
    explicit TOddsColumns(const TCompiledTally& compiled) : FCompiled(compiled) {}

    [[nodiscard]] std::string Header() const override;
    [[nodiscard]] std::optional<TBatchRow> Row(std::string_view line, bool cut,
                                               std::string& out) const override;

private:
    const TCompiledTally& FCompiled;
};

struct TBatchOptions
{
    int32_t Jobs = 1;
    // A progress line on err, which only the caller can know to be a terminal
    // that out does not write to.
    bool Progress = false;
    std::chrono::milliseconds ProgressAfter{1000};
    size_t ChunkLines = 2048;
};

// Reads lines until the end of in and writes the header and the evaluator's
// rows to out, with a message per incomplete row on err. Returns kExitOk when
// every row is complete, kExitUsage when one is not, and kExitIoFailed, with
// its message on err, when the run could not be finished.
[[nodiscard]] int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                           const TBatchOptions& options, const TBatchEvaluator& evaluator);

// The same with TOddsColumns.
[[nodiscard]] int RunBatch(std::istream& in, std::ostream& out, std::ostream& err,
                           const TBatchOptions& options, const TCompiledTally& compiled);
