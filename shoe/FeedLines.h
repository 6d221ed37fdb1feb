// shoe/FeedLines.h — the card feed's lines: bytes from a socket in, requests and answers out.
//
// korvalo-table takes cards from any adapter through a local socket. The
// conversation is text, one line per message, each ended by "\n" (a "\r"
// before it is allowed):
//
//   client                      korvalo-table
//   table NAME                  ok table NAME
//   an event (ShoeEvent.h)      ok coup N SLOT | ok burn | ok facedown N | ok unseen N
//                               | ok undo | ok shoe D | ok (a comment, a blank line)
//   anything refused            error REASON
//
// Every line gets exactly one answer, in order; a refusal changes nothing and
// the client stays connected. NAME is 1 to kMaxTableNameChars characters of
// UTF-8 once the blanks around it are trimmed, with no control character; it
// may hold spaces and any script. The card's answer names the coup it went to
// and its slot as the shoe names slots (P1 B1 P2 B2 P3 B3).
//
// The bytes come from a stranger, in chunks cut anywhere. TFeedLines puts
// them together into lines and keeps at most one bounded line in hand: a line
// longer than kMaxEventBytes comes out as TooLong once its "\n" arrives, and
// none of its bytes past the bound are kept. ReadFeedLine then says what a
// line asks for. Which client feeds which table, what waits, and when it is
// applied is the socket layer's (table/feed); everything here is plain C++ so
// that a test and a fuzzer can drive it without a socket.
#pragma once

#include "ShoeEvent.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TShoe;

inline constexpr size_t kMaxTableNameChars = 64;
// Complete lines a client may have waiting to be applied; a client past it is
// flooding the table and is dropped.
inline constexpr size_t kMaxWaitingLines = 4096;

struct TFeedLine
{
    std::string Text;     // without its "\n" and a "\r" before it; empty when TooLong
    bool TooLong = false; // the line was longer than kMaxEventBytes

    friend bool operator==(const TFeedLine&, const TFeedLine&) = default;
};

class TFeedLines
{
public:
    // Takes bytes from the front of `bytes` up to the end of the first line
    // they complete, and gives that line; `bytes` is left with what follows.
    // When they complete none, all of them are taken (their line kept in hand,
    // bounded) and nothing comes back. Call again until it gives nothing.
    [[nodiscard]] std::optional<TFeedLine> Next(std::string_view& bytes);

    // A line begun and not yet ended: what a client that leaves mid-line leaves behind.
    [[nodiscard]] bool Midline() const { return FStarted; }
    // The bytes in hand, never more than kMaxEventBytes + 1 (room for a "\r").
    [[nodiscard]] size_t Held() const { return FPartial.size(); }

private:
    std::string FPartial;
    bool FStarted = false;
    bool FSkipping = false; // the line in hand went past the bound
};

enum class TFeedRequestKind : int8_t
{
    Table,   // the handshake: Name
    Event,   // an event of the language: Event
    Refused, // neither: Error
};

struct TFeedRequest
{
    TFeedRequestKind Kind = TFeedRequestKind::Refused;
    std::string Name;
    TShoeEvent Event;
    std::string Error;
};

// What a line asks for: "table NAME" (the word in any case), else an event.
[[nodiscard]] TFeedRequest ReadFeedLine(const TFeedLine& line);

// Why name cannot name a table (empty when it can), name being already trimmed.
[[nodiscard]] std::string TableNameFault(std::string_view name);

// The answers, each one line without its "\n".
[[nodiscard]] std::string TableAnswer(std::string_view name);
// For an event the shoe has just taken: the card's coup and slot are read off it.
[[nodiscard]] std::string EventAnswer(const TShoeEvent& event, const TShoe& shoe);
// For a comment or a blank line, which asks nothing of a table and needs none named.
[[nodiscard]] std::string NothingAnswer();
// "error " and the reason, any line break in it made a blank so that it stays one line.
[[nodiscard]] std::string ErrorAnswer(std::string_view reason);

// The refusals the feed itself gives, besides those of the event language and the shoe.
[[nodiscard]] std::string LineTooLongError();
[[nodiscard]] std::string TableTakenError(std::string_view name);
[[nodiscard]] std::string NoTableYetError();
[[nodiscard]] std::string TableNamedAlreadyError(std::string_view name);
[[nodiscard]] std::string NoTableInTimeError();
[[nodiscard]] std::string TooManyWaitingError();
