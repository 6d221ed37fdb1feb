/*
 * Gathers raw bytes into bounded lines, sorts a line into a request, and words the answers.
 * TFeedLines::Next builds a line over as many calls as its bytes take; ReadFeedLine then makes it
 * a table handshake, a shoe event or a refusal that carries its reason. Only TFeedLines keeps
 * state between calls; the free functions work from their arguments alone. EventAnswer reads the
 * shoe as the event left it, so the event has to be applied before its answer is made.
 */
#include "FeedLines.h"

#include "Shoe.h"
#include "ShoeEvent.h"

#include <utility>

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds only A to Z by hand, so the match does not depend on the locale. Comparing the sizes first
// keeps kTable[i] in range.
bool IsTableWord(std::string_view word)
{
    constexpr std::string_view kTable = "table";
    if (word.size() != kTable.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c =
            word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (c != kTable[i])
            return false;
    }
    return true;
}

// C0, DEL and C1: none of them belongs in a name shown on screen and in the journal.
bool IsControl(char32_t point)
{
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

TFeedRequest Refused(std::string error)
{
    TFeedRequest request;
    request.Kind = TFeedRequestKind::Refused;
    request.Error = std::move(error);
    return request;
}

} // namespace

std::optional<TFeedLine> TFeedLines::Next(std::string_view& bytes)
{
    if (bytes.empty())
        return std::nullopt;
    FStarted = true;
    // Without a "\n", end is npos: substr then takes all the bytes, and they wait in FPartial for
    // the next call.
    const size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    // One byte past the bound is kept, for the "\r" a line at the bound may end with.
    if (!FSkipping && piece.size() > kMaxEventBytes + 1 - FPartial.size()) {
        // What was gathered is dropped at once and the rest of the line passed over, so memory
        // stays bounded however long the line runs. FPartial holds at most kMaxEventBytes + 1
        // bytes, so the subtraction in the test cannot wrap below zero.
        FSkipping = true;
        FPartial.clear();
    }
    if (!FSkipping)
        FPartial.append(piece);
    if (end == std::string_view::npos) {
        bytes = {};
        return std::nullopt;
    }
    bytes.remove_prefix(end + 1);
    TFeedLine line;
    line.TooLong = FSkipping;
    if (!FSkipping) {
        if (!FPartial.empty() && FPartial.back() == '\r')
            FPartial.pop_back();
        // A line of kMaxEventBytes + 1 bytes gets past the first test; it fits only if the extra
        // byte was the "\r" just removed.
        line.TooLong = FPartial.size() > kMaxEventBytes;
        if (!line.TooLong)
            line.Text = std::move(FPartial);
    }
    // A moved-from string has no promised content, so it is emptied before the next line is
    // gathered.
    FPartial.clear();
    FSkipping = false;
    FStarted = false;
    return line;
}

std::string TableNameFault(std::string_view name)
{
    if (name.empty())
        return "a table needs a name: table NAME";
    size_t chars = 0;
    for (size_t i = 0; i < name.size();) {
        // NextCodePoint moves i past what it reads; the loop has no step of its own. The length is
        // counted in code points, so a two-byte letter counts once.
        const std::optional<char32_t> point = NextCodePoint(name, i);
        if (!point)
            return "the table name is not UTF-8";
        if (IsControl(*point))
            return "the table name holds a control character";
        ++chars;
    }
    if (chars > kMaxTableNameChars)
        return "the table name is longer than " + std::to_string(kMaxTableNameChars) +
               " characters";
    return {};
}

TFeedRequest ReadFeedLine(const TFeedLine& line)
{
    // Tested first, since such a line has an empty Text and would otherwise look like a blank one.
    if (line.TooLong)
        return Refused(LineTooLongError());
    const std::string_view text = Trimmed(line.Text);
    size_t wordEnd = 0;
    while (wordEnd < text.size() && !Blank(text[wordEnd]))
        ++wordEnd;
    // Only the whole first word counts: "table  Salon 2 " names "Salon 2", while "tables 2" goes
    // on to the event parser. A bare "table" leaves an empty name, which TableNameFault refuses.
    if (IsTableWord(text.substr(0, wordEnd))) {
        const std::string_view name = Trimmed(text.substr(wordEnd));
        if (std::string fault = TableNameFault(name); !fault.empty())
            return Refused(std::move(fault));
        TFeedRequest request;
        request.Kind = TFeedRequestKind::Table;
        request.Name = std::string(name);
        return request;
    }
    TShoeEventOrError read = ParseShoeEvent(line.Text);
    if (!read.Event)
        return Refused(std::move(read.Error));
    TFeedRequest request;
    request.Kind = TFeedRequestKind::Event;
    request.Event = std::move(*read.Event);
    return request;
}

std::string TableAnswer(std::string_view name)
{
    return "ok table " + std::string(name);
}

std::string EventAnswer(const TShoeEvent& event, const TShoe& shoe)
{
    switch (event.Kind) {
    case TShoeEventKind::Nothing:
        return NothingAnswer();
    case TShoeEventKind::Card: {
        if (shoe.Steps().empty())
            return "ok";
        // The shoe filled in coup and slot when it applied the card, so the newest step must still
        // be this card.
        const TDealtCard& card = shoe.Steps().back();
        return "ok coup " + std::to_string(card.Coup) + " " + std::string(SlotName(card.Slot));
    }
    case TShoeEventKind::Burn:
        return "ok burn";
    case TShoeEventKind::FaceDown:
        return "ok facedown " + std::to_string(event.Number);
    case TShoeEventKind::Unseen:
        return "ok unseen " + std::to_string(event.Number);
    case TShoeEventKind::Undo:
        return "ok undo";
    case TShoeEventKind::NewShoe:
        return "ok shoe " + std::to_string(event.Number);
    }
    return "ok";
}

std::string NothingAnswer()
{
    return "ok";
}

std::string ErrorAnswer(std::string_view reason)
{
    std::string answer = "error " + std::string(reason);
    for (char& c : answer)
        if (c == '\n' || c == '\r')
            c = ' ';
    return answer;
}

std::string LineTooLongError()
{
    return "line longer than " + std::to_string(kMaxEventBytes) + " bytes";
}

std::string TableTakenError(std::string_view name)
{
    return "table " + std::string(name) + " is fed by another client";
}

std::string NoTableYetError()
{
    return "name the table first: table NAME";
}

std::string TableNamedAlreadyError(std::string_view name)
{
    return "this client feeds table " + std::string(name) + " already";
}

std::string NoTableInTimeError()
{
    return "no table named in time";
}

std::string TooManyWaitingError()
{
    return "too many events waiting";
}
