#include "BatchReader.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <streambuf>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsSeparator(char c)
{
    return IsBlank(c) || c == ',';
}

// A chunk also ends at this much text, so that long lines cannot swell it.
constexpr size_t kChunkBytes = size_t{1} << 18;
constexpr size_t kBlockBytes = size_t{1} << 16;

class TChunker
{
public:
    TChunker(size_t chunkLines, const std::function<bool(TBatchChunk&&)>& submit)
        : FChunkLines(std::max<size_t>(chunkLines, 1)), FSubmit(submit)
    {
        Open();
    }

    // False once submit asked to stop.
    bool Feed(const char* p, const char* end)
    {
        while (p < end) {
            const auto* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
            Append(p, newline ? newline : end);
            if (!newline)
                break;
            if (!EndLine())
                return false;
            p = newline + 1;
        }
        return true;
    }

    // Hands on the whole lines read so far, however few; the start of a line
    // not yet ended moves on to the next chunk.
    bool SubmitLines()
    {
        if (FChunk.Lines.empty())
            return true;
        std::string begun = FChunk.Text.substr(FLineStart);
        FChunk.Text.resize(FLineStart);
        const bool more = FSubmit(std::move(FChunk));
        Open();
        FChunk.Text = std::move(begun);
        return more;
    }

    // At the end of the input, a last line without its line end counts too.
    bool Finish()
    {
        if (FLineBytes > 0 && !EndLine())
            return false;
        return SubmitLines();
    }

private:
    void Open()
    {
        FChunk = TBatchChunk();
        FChunk.FirstLine = FLineNumber + 1;
        FLineStart = 0;
    }

    void Append(const char* begin, const char* end)
    {
        const size_t room = kMaxBatchLineBytes - std::min(FLineBytes, kMaxBatchLineBytes);
        const size_t kept = std::min(room, static_cast<size_t>(end - begin));
        FChunk.Text.append(begin, kept);
        FContentBeyond =
            FContentBeyond || std::any_of(begin + kept, end, [](char c) { return !IsBlank(c); });
        FLineBytes += static_cast<size_t>(end - begin);
    }

    bool EndLine()
    {
        std::string& text = FChunk.Text;
        const bool comment = FLineStart < text.size() && text[FLineStart] == '#';
        const bool cut = FContentBeyond && !comment;
        if (cut) {
            // Drop a field the cut went through, so that no count is misread.
            size_t end = text.size();
            while (end > FLineStart && !IsSeparator(text[end - 1]))
                --end;
            text.resize(end);
        }
        FChunk.Lines.push_back({static_cast<uint32_t>(FLineStart),
                                static_cast<uint32_t>(text.size() - FLineStart), cut});
        ++FLineNumber;
        FLineBytes = 0;
        FContentBeyond = false;
        FLineStart = text.size();
        if (FChunk.Lines.size() == FChunkLines || text.size() >= kChunkBytes)
            return SubmitLines();
        return true;
    }

    const size_t FChunkLines;
    const std::function<bool(TBatchChunk&&)>& FSubmit;
    TBatchChunk FChunk;
    uint64_t FLineNumber = 0; // lines ended so far
    size_t FLineStart = 0;    // the current line's start in FChunk.Text
    size_t FLineBytes = 0;    // its length so far, kept or not
    bool FContentBeyond = false;
};

} // namespace

TBatchReadEnd ReadBatchChunks(std::istream& in, size_t chunkLines,
                              const std::function<bool(TBatchChunk&&)>& submit)
{
    using TTraits = std::istream::traits_type;
    TChunker chunker(chunkLines, submit);
    std::streambuf* const buffer = in.rdbuf();
    if (!buffer)
        return TBatchReadEnd::ReadFailed;
    std::vector<char> block(kBlockBytes);
    for (;;) {
        std::streamsize got = 0;
        bool quiet = false;
        try {
            // sgetc waits for at least one byte; what the stream then holds
            // comes without waiting.
            if (TTraits::eq_int_type(buffer->sgetc(), TTraits::eof()))
                break;
            const std::streamsize ready = std::max<std::streamsize>(buffer->in_avail(), 1);
            got = buffer->sgetn(block.data(),
                                std::min(ready, static_cast<std::streamsize>(block.size())));
            // Zero: nothing more is ready, so reading on would wait. -1: the end follows.
            quiet = got > 0 && buffer->in_avail() == 0;
        } catch (...) {
            got = -1;
        }
        if (got <= 0) {
            // The whole lines before the failure still get their rows.
            return chunker.SubmitLines() ? TBatchReadEnd::ReadFailed : TBatchReadEnd::Stopped;
        }
        if (!chunker.Feed(block.data(), block.data() + got))
            return TBatchReadEnd::Stopped;
        if (quiet && !chunker.SubmitLines())
            return TBatchReadEnd::Stopped;
    }
    return chunker.Finish() ? TBatchReadEnd::EndOfInput : TBatchReadEnd::Stopped;
}
