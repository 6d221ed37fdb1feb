/*
 * Turns lines of shoe counts into CSV rows on several threads while keeping the input order. The
 * calling thread submits chunks to a bounded pipeline, workers turn them into row text and
 * messages, and one writer thread waits for each result in turn. A failure at either end stops the
 * pipeline, and the exit status is chosen only after the writer is joined, when its results are
 * settled. The functions for single lines build a row by appending to one string, so a row that
 * cannot be evaluated still gets all its columns and its error.
 */
#include "Batch.h"

#include "Arguments.h"
#include "BatchPipeline.h"
#include "BatchProgress.h"
#include "BatchWriter.h"
#include "ExitStatus.h"
#include "OddsReport.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <istream>
#include <ostream>
#include <system_error>
#include <thread>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsSeparator(char c)
{
    return IsBlank(c) || c == ',';
}

void AppendInteger(std::string& out, int64_t value)
{
    // The longest int64_t takes 20 characters, sign included, so to_chars cannot run out of room
    // and ec needs no look.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The nine result columns, total to tie_return, left empty.
constexpr std::string_view kNoResults = ",,,,,,,,,";
// The five ratio columns left empty.
constexpr std::string_view kNoRatios = ",,,,,";

// Follows the order of the ratio columns in kBatchHeader; kNoRatios and kNoResults have to keep as
// many commas as there are columns.
constexpr TReportRatio kRatios[] = {TReportRatio::BankerShare, TReportRatio::PlayerShare,
                                    TReportRatio::BankerReturn, TReportRatio::PlayerReturn,
                                    TReportRatio::TieReturn};

constexpr int32_t kRatioDecimals = 6;

constexpr size_t kMaxChunksInFlight = 64;

constexpr std::string_view kCannotWriteText = "korvalo-cli: cannot write standard output\n";
constexpr std::string_view kCannotReadText = "korvalo-cli: cannot read standard input\n";

// Runs on a worker thread. Messages are gathered as text instead of being printed, so that they
// can go out in input order with the rows. A skipped line keeps an empty entry in lineRows, which
// is what makes FirstLine + k the right line number.
TBatchRows EvaluateChunk(const TBatchChunk& chunk, const TBatchEvaluator& evaluator)
{
    TBatchRows rows;
    rows.Rows.reserve(chunk.Lines.size() * 128);
    std::vector<std::optional<TBatchRow>> lineRows;
    evaluator.ChunkRows(chunk, rows.Rows, lineRows);
    for (size_t k = 0; k < lineRows.size(); ++k) {
        const std::optional<TBatchRow>& row = lineRows[k];
        if (!row)
            continue;
        ++rows.RowCount;
        if (!row->Complete) {
            rows.Incomplete = true;
            rows.Messages += "korvalo-cli: line ";
            rows.Messages += std::to_string(chunk.FirstLine + k);
            rows.Messages += ": ";
            rows.Messages += row->Error;
            rows.Messages += '\n';
        }
    }
    return rows;
}

std::string MessageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Puts the results out in input order until there are no more, or until a
// write fails or a task threw, which stops the pipeline. A failed write is
// told at once: the reader may be waiting for input that is slow to come.
void WriteInOrder(TOrderedPipeline<TBatchRows>& pipeline, TBatchWriter& writer,
                  TProgressLine& progress, std::ostream& err, std::exception_ptr& failure)
{
    try {
        while (std::optional<std::future<TBatchRows>> next = pipeline.TakeNext()) {
            // Waiting in short steps keeps the progress line moving while a slow chunk is still
            // being worked on; get() then hands over the rows or throws what the task threw.
            while (next->wait_for(TProgressLine::kRedrawEvery) == std::future_status::timeout)
                progress.Update(writer.RowCount());
            // Whoever reads out may be waiting for these rows when nothing follows them yet.
            if (!writer.Write(next->get()) || (!pipeline.NextReady() && !writer.Flush()))
                break;
            pipeline.Release();
            progress.Update(writer.RowCount());
        }
        writer.Flush();
    } catch (...) {
        // An exception leaving the thread's function would end the program, so it is kept for
        // RunPipeline to report after the join.
        failure = std::current_exception();
    }
    // The progress line shares err with the message below, so it goes first.
    progress.Clear();
    if (writer.Failed() || failure)
        pipeline.Stop();
    if (writer.Failed())
        err << kCannotWriteText << std::flush;
}

int RunPipeline(std::istream& in, std::ostream& out, std::ostream& err,
                const TBatchOptions& options, const TBatchEvaluator& evaluator)
{
    // The header goes out before any input is waited for.
    if (!(out << evaluator.Header() << '\n' << std::flush)) {
        err << kCannotWriteText;
        return kExitIoFailed;
    }

    // Zero jobs means one worker here; a count per core has to be worked out by the caller.
    const auto jobs = static_cast<size_t>(std::max(options.Jobs, 1));
    TProgressLine progress(err, options.Progress, options.ProgressAfter);
    TBatchWriter writer(out, err, progress);
    // Set by the writer thread and read only after the join, so it needs no lock.
    std::exception_ptr writeFailure;
    // Enough chunks to keep every worker busy, but never so many that long
    // lines and many jobs together hold a large part of the input in memory.
    TOrderedPipeline<TBatchRows> pipeline(std::min(2 * jobs + 2, kMaxChunksInFlight));
    std::thread writerThread;
    // If either start throws, writerThread still owns no thread, so returning can destroy it;
    // destroying one that is joinable would end the program.
    try {
        pipeline.StartWorkers(jobs);
        writerThread =
            std::thread([&] { WriteInOrder(pipeline, writer, progress, err, writeFailure); });
    } catch (const std::system_error& e) {
        err << "korvalo-cli: cannot start " << jobs << (jobs == 1 ? " thread: " : " threads: ")
            << e.what() << '\n';
        return kExitIoFailed; // the pipeline's workers leave with it
    }

    TBatchReadEnd end = TBatchReadEnd::Stopped;
    std::exception_ptr readFailure;
    try {
        // Each task owns its chunk, but evaluator is captured by reference and must outlive the
        // pipeline.
        end = ReadBatchChunks(in, options.ChunkLines, [&](TBatchChunk&& chunk) {
            return pipeline.Submit(
                [&evaluator, chunk = std::move(chunk)] { return EvaluateChunk(chunk, evaluator); });
        });
    } catch (...) {
        // Kept rather than let through, because the writer thread has to be joined before this
        // function is left.
        readFailure = std::current_exception();
        pipeline.Stop();
    }
    // Has to precede the join: on an ordinary run the writer leaves its loop only when TakeNext
    // has nothing more to give.
    pipeline.CloseInput();
    writerThread.join();

    if (writer.Failed())
        return kExitIoFailed; // told by the writer
    if (writeFailure || readFailure) {
        err << "korvalo-cli: " << MessageOf(writeFailure ? writeFailure : readFailure) << '\n';
        return kExitIoFailed;
    }
    // Rows that never arrived are rows lost.
    if (end == TBatchReadEnd::ReadFailed) {
        err << kCannotReadText;
        return kExitIoFailed;
    }
    return writer.Incomplete() ? kExitUsage : kExitOk;
}

} // namespace

// A line is a comment only when "#" is its very first character. A comma always promises another
// field: "1,,3" has three fields and "1," two, with the empty ones not whole numbers, while "1 2"
// has two. Entries of counts past the last field are left as they were.
TBatchFields ReadBatchFields(std::string_view line, std::span<std::optional<int32_t>> counts)
{
    if (!line.empty() && line.front() == '#')
        return {true, 0, false};
    size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
    };
    skipBlanks();
    if (pos == line.size())
        return {true, 0, false};

    size_t fields = 0;
    bool allRead = true;
    for (;;) {
        const size_t start = pos;
        while (pos < line.size() && !IsSeparator(line[pos]))
            ++pos;
        const std::optional<int32_t> count = ParseCount(line.substr(start, pos - start));
        if (fields < counts.size())
            counts[fields] = count;
        allRead = allRead && count.has_value();
        ++fields;
        skipBlanks();
        if (pos < line.size() && line[pos] == ',') {
            ++pos; // a field follows a comma, if only an empty one
            skipBlanks();
            continue;
        }
        if (pos == line.size())
            break;
    }
    return {false, fields, allRead};
}

TBatchLine ParseBatchLine(std::string_view line)
{
    TBatchLine result;
    const TBatchFields fields = ReadBatchFields(line, result.Counts);
    if (fields.Skipped)
        return result;
    result.Kind = fields.Fields == result.Counts.size() && fields.AllWhole
                      ? TBatchLineKind::Shoe
                      : TBatchLineKind::Malformed;
    return result;
}

TBatchRow AppendBatchResults(const TBatchLine& line,
                             const std::function<TShoeTally(const TShoeCounts&, int32_t)>& tallyOf,
                             std::string& out)
{
    for (const std::optional<int32_t>& count : line.Counts) {
        if (count)
            AppendInteger(out, *count);
        out += ',';
    }
    if (line.Kind != TBatchLineKind::Shoe) {
        out += kNoResults;
        return {false, kNotTenIntegersText};
    }

    TShoeCounts counts;
    for (size_t k = 0; k < line.Counts.size(); ++k)
        counts.ByValue[k] = line.Counts[k].value_or(0);
    // tallyOf is called only past this check, which TBetColumns relies on to look up a tally that
    // exists for accepted shoes alone.
    const TShoeCheck check = CheckShoe(counts);
    if (!check.Accepted()) {
        out += kNoResults;
        return {false, check.Rejection};
    }
    const TShoeTally tally = tallyOf(counts, check.CardTotal);
    // Written before the ratios are tried, so a row whose ratios fail still shows its tally and
    // leaves only the ratio cells empty.
    for (const int64_t value : {tally.Total, tally.BankerWins, tally.PlayerWins, tally.Ties}) {
        AppendInteger(out, value);
        out += ',';
    }
    // Every ratio's fraction first, so that a row without them writes none.
    std::array<TRatioFraction, std::size(kRatios)> ratios;
    try {
        for (size_t k = 0; k < ratios.size(); ++k)
            ratios[k] = ReportFraction(tally, kRatios[k]);
    } catch (const TReportError& e) {
        // The message lives in the exception; the row keeps the constant it came from.
        out += kNoRatios;
        return {false, std::string_view(e.what()) == kInvalidOperationText ? kInvalidOperationText
                                                                           : kZeroDivideText};
    }
    for (const TRatioFraction& ratio : ratios) {
        AppendQuotient(out, ratio.Numerator, ratio.Denominator, kRatioDecimals, ".");
        out += ',';
    }
    return {true, {}};
}

// A complete row has an empty Error, so it ends in the comma already written, followed by the line
// end.
TBatchRow FinishBatchRow(const TBatchRow& row, std::string& out)
{
    out += row.Error;
    out += '\n';
    return row;
}

TBatchRow AppendBatchRow(const TBatchLine& line, const TCompiledTally& compiled, std::string& out)
{
    return FinishBatchRow(
        AppendBatchResults(
            line, [&](const TShoeCounts& counts, int32_t n) { return compiled.Tally(counts, n); },
            out),
        out);
}

void TBatchEvaluator::ChunkRows(const TBatchChunk& chunk, std::string& out,
                                std::vector<std::optional<TBatchRow>>& rows) const
{
    rows.clear();
    for (size_t k = 0; k < chunk.Lines.size(); ++k)
        rows.push_back(Row(chunk.Line(k), chunk.Lines[k].Cut, out));
}

std::string TOddsColumns::Header() const
{
    return std::string(kBatchHeader);
}

std::optional<TBatchRow> TOddsColumns::Row(std::string_view text, bool cut, std::string& out) const
{
    TBatchLine line = ParseBatchLine(text);
    // Comes before the test for skipped lines, so a cut comment gets a malformed row too. Ten
    // readable counts do not save a cut line, since the last may have lost digits.
    if (cut)
        line.Kind = TBatchLineKind::Malformed;
    if (line.Kind == TBatchLineKind::Skipped)
        return std::nullopt;
    return AppendBatchRow(line, FCompiled, out);
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const TBatchOptions& options,
             const TBatchEvaluator& evaluator)
{
    // Reading must not flush out behind the writer's back: in is read on this
    // thread while the writer writes out on its own.
    std::ostream* const tie = in.tie(nullptr);
    const int status = RunPipeline(in, out, err, options, evaluator);
    in.tie(tie);
    return status;
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const TBatchOptions& options,
             const TCompiledTally& compiled)
{
    // The temporary TOddsColumns lives until the inner call returns, and the pipeline that uses it
    // is gone by then.
    return RunBatch(in, out, err, options, TOddsColumns(compiled));
}
