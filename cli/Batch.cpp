#include "Batch.h"

#include "Arguments.h"
#include "ExitStatus.h"
#include "OddsReport.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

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
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The nine result columns, total to tie_return, left empty.
constexpr std::string_view kNoResults = ",,,,,,,,,";
// The five ratio columns left empty.
constexpr std::string_view kNoRatios = ",,,,,";

constexpr TReportRatio kRatios[] = {TReportRatio::BankerShare, TReportRatio::PlayerShare,
                                    TReportRatio::BankerReturn, TReportRatio::PlayerReturn,
                                    TReportRatio::TieReturn};

using TClock = std::chrono::steady_clock;

// A chunk also ends at this much text, so that long lines cannot swell it.
constexpr size_t kChunkBytes = size_t{1} << 18;
constexpr size_t kMaxChunksInFlight = 64;

// One line as the reader kept it, within its chunk's text.
struct TLineRef
{
    uint32_t Offset;
    uint32_t Length;
    bool Overlong; // cut at kMaxBatchLineBytes with more than blanks after the cut
};

struct TChunk
{
    uint64_t Sequence = 0;
    uint64_t FirstLine = 0; // the number of its first line, counting from 1
    std::string Text;
    std::vector<TLineRef> Lines;
    // Filled by a worker.
    std::string Rows;
    std::string Messages;
    uint64_t RowCount = 0;
    bool Incomplete = false;
};

void EvaluateChunk(TChunk& chunk, const TCompiledTally& compiled)
{
    chunk.Rows.reserve(chunk.Lines.size() * 128);
    for (size_t i = 0; i < chunk.Lines.size(); ++i) {
        const TLineRef& ref = chunk.Lines[i];
        TBatchLine line =
            ParseBatchLine(std::string_view(chunk.Text).substr(ref.Offset, ref.Length));
        if (ref.Overlong)
            line.Kind = TBatchLineKind::Malformed;
        if (line.Kind == TBatchLineKind::Skipped)
            continue;
        ++chunk.RowCount;
        const TBatchRow row = AppendBatchRow(line, compiled, chunk.Rows);
        if (!row.Complete) {
            chunk.Incomplete = true;
            chunk.Messages += "korvalo-cli: line ";
            chunk.Messages += std::to_string(chunk.FirstLine + i);
            chunk.Messages += ": ";
            chunk.Messages += row.Error;
            chunk.Messages += '\n';
        }
    }
}

// Cuts the input into chunks of options.ChunkLines lines and hands each to submit.
class TLineReader
{
public:
    template <class Submit> static void Read(std::istream& in, size_t chunkLines, Submit&& submit)
    {
        TLineReader reader(chunkLines);
        std::vector<char> block(size_t{1} << 16);
        while (in) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            const auto got = static_cast<size_t>(in.gcount());
            if (got == 0)
                break;
            const char* p = block.data();
            const char* end = p + got;
            while (p < end) {
                const auto* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
                reader.Append(p, newline ? newline : end);
                if (!newline)
                    break;
                reader.EndLine(submit);
                p = newline + 1;
            }
        }
        if (reader.FLineBytes > 0)
            reader.EndLine(submit); // a last line without its line end
        if (!reader.FChunk->Lines.empty())
            submit(std::move(reader.FChunk));
    }

private:
    explicit TLineReader(size_t chunkLines) : FChunkLines(std::max<size_t>(chunkLines, 1))
    {
        Open(1);
    }

    void Open(uint64_t firstLine)
    {
        FChunk = std::make_unique<TChunk>();
        FChunk->Sequence = FSequence++;
        FChunk->FirstLine = firstLine;
        FLineStart = 0;
    }

    void Append(const char* begin, const char* end)
    {
        const size_t room = kMaxBatchLineBytes - std::min(FLineBytes, kMaxBatchLineBytes);
        const size_t kept = std::min(room, static_cast<size_t>(end - begin));
        FChunk->Text.append(begin, kept);
        FContentBeyond =
            FContentBeyond || std::any_of(begin + kept, end, [](char c) { return !IsBlank(c); });
        FLineBytes += static_cast<size_t>(end - begin);
    }

    template <class Submit> void EndLine(Submit& submit)
    {
        std::string& text = FChunk->Text;
        const bool comment = FLineStart < text.size() && text[FLineStart] == '#';
        const bool overlong = FContentBeyond && !comment;
        if (overlong) {
            // Drop a field the cut went through, so that no count is misread.
            size_t cut = text.size();
            while (cut > FLineStart && !IsSeparator(text[cut - 1]))
                --cut;
            text.resize(cut);
        }
        FChunk->Lines.push_back({static_cast<uint32_t>(FLineStart),
                                 static_cast<uint32_t>(text.size() - FLineStart), overlong});
        ++FLineNumber;
        FLineBytes = 0;
        FContentBeyond = false;
        FLineStart = text.size();
        if (FChunk->Lines.size() == FChunkLines || text.size() >= kChunkBytes) {
            submit(std::move(FChunk));
            Open(FLineNumber + 1);
        }
    }

    const size_t FChunkLines;
    std::unique_ptr<TChunk> FChunk;
    uint64_t FSequence = 0;
    uint64_t FLineNumber = 0; // lines ended so far
    size_t FLineStart = 0;    // the current line's start in FChunk->Text
    size_t FLineBytes = 0;    // its length so far, kept or not
    bool FContentBeyond = false;
};

// The chunks between the reader, the workers and the writer. At most Capacity
// chunks exist at a time: the reader waits for the writer to free one.
class TPipeline
{
public:
    explicit TPipeline(size_t capacity) : FCapacity(capacity) {}

    void Submit(std::unique_ptr<TChunk> chunk)
    {
        std::unique_lock lock(FMutex);
        FSlotFree.wait(lock, [&] { return FInFlight < FCapacity; });
        ++FInFlight;
        FWork.push_back(std::move(chunk));
        FWorkReady.notify_one();
    }

    void CloseInput(uint64_t chunks)
    {
        std::lock_guard lock(FMutex);
        FChunkCount = chunks;
        FInputClosed = true;
        FWorkReady.notify_all();
        FDoneReady.notify_all();
    }

    // A chunk to evaluate, or nothing when the input is closed and all are taken.
    std::unique_ptr<TChunk> TakeWork()
    {
        std::unique_lock lock(FMutex);
        FWorkReady.wait(lock, [&] { return !FWork.empty() || FInputClosed; });
        if (FWork.empty())
            return nullptr;
        std::unique_ptr<TChunk> chunk = std::move(FWork.front());
        FWork.pop_front();
        return chunk;
    }

    void Done(std::unique_ptr<TChunk> chunk)
    {
        std::lock_guard lock(FMutex);
        const uint64_t sequence = chunk->Sequence;
        FDone.emplace(sequence, std::move(chunk));
        if (sequence == FNextToWrite)
            FDoneReady.notify_one();
    }

    enum class TNext
    {
        Chunk,
        Waiting,
        Finished
    };

    // The next chunk in input order once it is evaluated, waiting at most until deadline.
    TNext TakeNextDone(TClock::time_point deadline, std::unique_ptr<TChunk>& chunk)
    {
        std::unique_lock lock(FMutex);
        const auto ready = [&] {
            return FDone.contains(FNextToWrite) || (FInputClosed && FNextToWrite == FChunkCount);
        };
        if (!FDoneReady.wait_until(lock, deadline, ready))
            return TNext::Waiting;
        const auto it = FDone.find(FNextToWrite);
        if (it == FDone.end())
            return TNext::Finished;
        chunk = std::move(it->second);
        FDone.erase(it);
        ++FNextToWrite;
        return TNext::Chunk;
    }

    void Release()
    {
        std::lock_guard lock(FMutex);
        --FInFlight;
        FSlotFree.notify_one();
    }

private:
    const size_t FCapacity;
    std::mutex FMutex;
    std::condition_variable FSlotFree;
    std::condition_variable FWorkReady;
    std::condition_variable FDoneReady;
    std::deque<std::unique_ptr<TChunk>> FWork;
    std::map<uint64_t, std::unique_ptr<TChunk>> FDone;
    size_t FInFlight = 0;
    uint64_t FNextToWrite = 0;
    uint64_t FChunkCount = 0;
    bool FInputClosed = false;
};

// The terminal line "N shoes, R shoes/s", redrawn in place; cleared before any
// other text goes to the same stream, and at the end.
class TProgressLine
{
public:
    TProgressLine(std::ostream& err, const TBatchOptions& options)
        : FErr(err), FEnabled(options.Progress), FAfter(options.ProgressAfter)
    {
    }

    void Update(uint64_t shoes)
    {
        const TClock::time_point now = TClock::now();
        if (!FEnabled || now - FStart < FAfter || now - FLastDrawn < kRedrawEvery)
            return;
        const double seconds = std::chrono::duration<double>(now - FStart).count();
        FErr << '\r' << shoes << " shoes, " << static_cast<uint64_t>(shoes / seconds)
             << " shoes/s\x1b[K" << std::flush;
        FLastDrawn = now;
        FShown = true;
    }

    void Clear()
    {
        if (FShown)
            FErr << "\r\x1b[K" << std::flush;
        FShown = false;
        FLastDrawn = {};
    }

    static constexpr std::chrono::milliseconds kRedrawEvery{250};

private:
    std::ostream& FErr;
    const bool FEnabled;
    const std::chrono::milliseconds FAfter;
    const TClock::time_point FStart = TClock::now();
    TClock::time_point FLastDrawn{};
    bool FShown = false;
};

} // namespace

TBatchLine ParseBatchLine(std::string_view line)
{
    TBatchLine result;
    if (!line.empty() && line.front() == '#')
        return result;
    size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
    };
    skipBlanks();
    if (pos == line.size())
        return result;

    size_t fields = 0;
    bool allRead = true;
    for (;;) {
        const size_t start = pos;
        while (pos < line.size() && !IsSeparator(line[pos]))
            ++pos;
        const std::optional<int32_t> count = ParseCount(line.substr(start, pos - start));
        if (fields < result.Counts.size())
            result.Counts[fields] = count;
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
    result.Kind = fields == result.Counts.size() && allRead ? TBatchLineKind::Shoe
                                                            : TBatchLineKind::Malformed;
    return result;
}

TBatchRow AppendBatchRow(const TBatchLine& line, const TCompiledTally& compiled, std::string& out)
{
    for (const std::optional<int32_t>& count : line.Counts) {
        if (count)
            AppendInteger(out, *count);
        out += ',';
    }
    const auto finish = [&](std::string_view error) {
        out += error;
        out += '\n';
        return TBatchRow{error.empty(), error};
    };
    if (line.Kind != TBatchLineKind::Shoe) {
        out += kNoResults;
        return finish(kNotTenIntegersText);
    }

    TShoeCounts counts;
    for (size_t k = 0; k < line.Counts.size(); ++k)
        counts.ByValue[k] = line.Counts[k].value_or(0);
    const TShoeCheck check = CheckShoe(counts);
    if (!check.Accepted()) {
        out += kNoResults;
        return finish(check.Rejection);
    }
    const TShoeTally tally = compiled.Tally(counts, check.CardTotal);
    for (const int64_t value : {tally.Total, tally.BankerWins, tally.PlayerWins, tally.Ties}) {
        AppendInteger(out, value);
        out += ',';
    }
    std::array<std::string, std::size(kRatios)> ratios;
    try {
        for (size_t k = 0; k < ratios.size(); ++k)
            ratios[k] = FormatFixed(ReportRatio(tally, kRatios[k]), 6, ".");
    } catch (const TReportError& e) {
        // The message lives in the exception; the row keeps the constant it came from.
        out += kNoRatios;
        return finish(std::string_view(e.what()) == kInvalidOperationText ? kInvalidOperationText
                                                                          : kZeroDivideText);
    }
    for (const std::string& ratio : ratios) {
        out += ratio;
        out += ',';
    }
    return finish({});
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const TBatchOptions& options,
             const TCompiledTally& compiled)
{
    out << kBatchHeader << '\n';
    // Reading must not flush out behind the writer's back: in is read on this
    // thread while the writer writes out on its own.
    std::ostream* const tie = in.tie(nullptr);

    const auto jobs = static_cast<size_t>(std::max(options.Jobs, 1));
    // Enough chunks to keep every worker busy, but never so many that long
    // lines and many jobs together hold a large part of the input in memory.
    TPipeline pipeline(std::min<size_t>(2 * jobs + 2, kMaxChunksInFlight));
    std::vector<std::jthread> workers;
    for (size_t k = 0; k < jobs; ++k)
        workers.emplace_back([&] {
            while (std::unique_ptr<TChunk> chunk = pipeline.TakeWork()) {
                EvaluateChunk(*chunk, compiled);
                pipeline.Done(std::move(chunk));
            }
        });

    bool incomplete = false;
    std::jthread writer([&] {
        TProgressLine progress(err, options);
        uint64_t shoes = 0;
        for (;;) {
            std::unique_ptr<TChunk> chunk;
            const auto next =
                pipeline.TakeNextDone(TClock::now() + TProgressLine::kRedrawEvery, chunk);
            if (next == TPipeline::TNext::Finished)
                break;
            if (next == TPipeline::TNext::Chunk) {
                out.write(chunk->Rows.data(), static_cast<std::streamsize>(chunk->Rows.size()));
                if (!chunk->Messages.empty()) {
                    progress.Clear();
                    err << chunk->Messages << std::flush;
                }
                shoes += chunk->RowCount;
                incomplete = incomplete || chunk->Incomplete;
                chunk.reset();
                pipeline.Release();
            }
            progress.Update(shoes);
        }
        progress.Clear();
    });

    uint64_t chunks = 0;
    TLineReader::Read(in, options.ChunkLines, [&](std::unique_ptr<TChunk> chunk) {
        ++chunks;
        pipeline.Submit(std::move(chunk));
    });
    pipeline.CloseInput(chunks);
    writer.join();
    for (std::jthread& worker : workers)
        worker.join();
    out.flush();
    in.tie(tie);
    // Rows that never arrived or never left are rows lost.
    if (in.bad()) {
        err << "korvalo-cli: cannot read standard input\n";
        return kExitUsage;
    }
    if (!out) {
        err << "korvalo-cli: cannot write standard output\n";
        return kExitUsage;
    }
    return incomplete ? kExitUsage : kExitOk;
}
