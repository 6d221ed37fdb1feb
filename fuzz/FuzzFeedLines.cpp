// Bytes from a feeding client, cut into chunks anywhere: the lines must be
// those of splitting the whole at each "\n", bounded, the same however the
// bytes were cut, with never more than one bounded line held; each line is
// read as a handshake or an event and its answer is one line.
#include "FeedLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What the lines are by definition, with the whole input in hand.
std::vector<TFeedLine> Split(std::string_view bytes)
{
    std::vector<TFeedLine> lines;
    for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
        std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (text.size() > kMaxEventBytes)
            lines.push_back({{}, true});
        else
            lines.push_back({std::string(text), false});
    }
    return lines;
}

// The chunks are cut where a generator seeded by the input says, so that every
// mutation of the input also moves the cuts.
std::vector<TFeedLine> Assemble(std::string_view bytes, uint64_t seed, size_t largest)
{
    std::mt19937_64 random(seed);
    TFeedLines assembler;
    std::vector<TFeedLine> lines;
    while (!bytes.empty()) {
        const size_t size = std::min<size_t>(bytes.size(), 1 + random() % largest);
        std::string_view chunk = bytes.substr(0, size);
        bytes.remove_prefix(size);
        while (auto line = assembler.Next(chunk))
            lines.push_back(std::move(*line));
        Require(chunk.empty());
        Require(assembler.Held() <= kMaxEventBytes + 1);
    }
    return lines;
}

void Check(const TFeedLine& line)
{
    Require(line.TooLong ? line.Text.empty() : line.Text.size() <= kMaxEventBytes);
    Require(line.Text.find('\n') == std::string::npos);
    const TFeedRequest request = ReadFeedLine(line);
    switch (request.Kind) {
    case TFeedRequestKind::Table:
        Require(!line.TooLong && TableNameFault(request.Name).empty());
        Require(TableAnswer(request.Name).find('\n') == std::string::npos);
        break;
    case TFeedRequestKind::Event: {
        const TShoeEventOrError read = ParseShoeEvent(line.Text);
        Require(read.Event && *read.Event == request.Event);
        break;
    }
    case TFeedRequestKind::Refused: {
        Require(!request.Error.empty());
        const std::string answer = ErrorAnswer(request.Error);
        Require(answer.find('\n') == std::string::npos && answer.find('\r') == std::string::npos);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    uint64_t seed = 1469598103934665603ull; // FNV-1a
    for (const unsigned char c : bytes)
        seed = (seed ^ c) * 1099511628211ull;
    const std::vector<TFeedLine> expected = Split(bytes);
    Require(Assemble(bytes, seed, 1) == expected);
    Require(Assemble(bytes, seed, 7) == expected);
    Require(Assemble(bytes, seed, 2 * kMaxEventBytes) == expected);
    Require(Assemble(bytes, seed, bytes.size() + 1) == expected);
    for (const TFeedLine& line : expected)
        Check(line);
    return 0;
}
