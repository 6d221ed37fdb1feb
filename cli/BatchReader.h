// cli/BatchReader.h — korvalo-cli --batch: the input cut into chunks of whole lines.
//
// The reader takes what the stream has ready rather than waiting for a full
// block, so a line typed or piped in on its own is handed on as soon as its
// line end arrives: when the stream has nothing more ready, the lines read so
// far go out as a chunk of their own, marked as a moment the input went quiet.
// A large file is read in full blocks and cut into chunks of a fixed number of
// lines. Each line is kept to at most kMaxBatchLineBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Longer lines keep only their start, which is enough to show what they hold;
// a line that long is no shoe unless it is mostly blanks.
inline constexpr size_t kMaxBatchLineBytes = 4096;

// One line as the reader kept it, within its chunk's text.
struct TBatchLineRef
{
    uint32_t Offset;
    uint32_t Length;
    bool Cut; // cut at kMaxBatchLineBytes with more than blanks after the cut
};

struct TBatchChunk
{
    uint64_t FirstLine = 0; // the number of its first line, counting from 1
    std::string Text;
    std::vector<TBatchLineRef> Lines;

    [[nodiscard]] std::string_view Line(size_t k) const
    {
        return std::string_view(Text).substr(Lines[k].Offset, Lines[k].Length);
    }
};

enum class TBatchReadEnd
{
    EndOfInput,
    Stopped,    // submit asked to stop
    ReadFailed, // the stream failed or threw; the line it broke off is dropped
};

// Reads in to its end and hands every chunk to submit, which returns false to
// stop the reading. Exceptions from submit pass through; the stream's own are
// a ReadFailed, and the stream's state is left as it was.
[[nodiscard]] TBatchReadEnd ReadBatchChunks(std::istream& in, size_t chunkLines,
                                            const std::function<bool(TBatchChunk&&)>& submit);
