// The card feed's lines: bytes put together into bounded lines however the
// socket cuts them, each line read as a handshake or an event, and the
// answers a client gets back.
#include "FeedLines.h"
#include "ShoeSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two stages are checked here: raw bytes become bounded lines in a TFeedLines, and ReadFeedLine
// then turns a line into a table name, an event or a refusal. LinesOf drives the first stage, and
// because the assembler can be passed in, a line begun in one call can be finished in the next.
// Stream pairs raw bytes with the lines they must give, so one expected list serves for every way
// of cutting them. The answer tests parse an event, let a TShoe take it where the answer depends
// on the shoe, and only then ask for the answer text.
std::vector<TFeedLine> LinesOf(const std::vector<std::string>& chunks, TFeedLines& lines)
{
    std::vector<TFeedLine> out;
    for (const std::string& chunk : chunks) {
        std::string_view rest = chunk;
        // Next moves rest past the bytes it takes and gives at most one line a call, so a chunk
        // holding several lines needs several calls and one holding none ends the loop at once.
        while (auto line = lines.Next(rest))
            out.push_back(std::move(*line));
        // Bytes of an unfinished line must by now be kept by the assembler, since the chunk is not
        // offered again.
        EXPECT_TRUE(rest.empty());
        // The one byte past the bound leaves room for a "\r" after a line of full length: whether
        // it belongs to the line end is known only when the next byte comes.
        EXPECT_LE(lines.Held(), kMaxEventBytes + 1);
    }
    return out;
}

// Starts from an empty assembler each time, so a line left unfinished at the end of the chunks is
// dropped with it.
std::vector<TFeedLine> LinesOf(const std::vector<std::string>& chunks)
{
    TFeedLines lines;
    return LinesOf(chunks, lines);
}

TFeedLine Good(std::string text)
{
    return {std::move(text), false};
}

// A line past the bound comes out as the flag alone, with no text, so 257 bytes and 5000 bytes
// give equal results.
const TFeedLine kTooLong{{}, true};

struct TStreamLine
{
    std::string Raw; // as sent, with its line end
    TFeedLine Line;  // as it must come out
};

// Every kind of line the assembler tells apart, in one stream.
std::vector<TStreamLine> Stream()
{
    // The bound counts the text without its line end: 256 bytes followed by "\r\n" are 258 bytes
    // on the wire and still a good line, while 257 bytes are refused with either ending.
    const std::string atBound(kMaxEventBytes, 'x');
    const std::string pastBound(kMaxEventBytes + 1, 'y');
    // Good lines follow the overlong ones, so a refusal that swallowed part of the next line would
    // show up.
    return {
        {"table Main\n", Good("table Main")},
        {"A\r\n", Good("A")},
        {"\n", Good("")},
        {"\r\n", Good("")},
        {"burn 7\n", Good("burn 7")},
        {atBound + "\n", Good(atBound)},
        {atBound + "\r\n", Good(atBound)},
        {pastBound + "\n", kTooLong},
        {pastBound + "\r\n", kTooLong},
        {std::string(5000, 'z') + "\n", kTooLong},
        {"K\xE2\x99\xA0\n", Good("K\xE2\x99\xA0")},
        {"\xC0\x80\n", Good("\xC0\x80")}, // not UTF-8: that is for the reader to refuse
        {"a\rb\n", Good("a\rb")},         // only a "\r" just before the "\n" ends a line
        {"# done\n", Good("# done")},
    };
}

TEST(FeedLines, GiveTheSameLinesWhereverTheBytesAreCut)
{
    std::string bytes;
    std::vector<TFeedLine> expected;
    for (const TStreamLine& line : Stream()) {
        bytes += line.Raw;
        expected.push_back(line.Line);
    }
    {
        SCOPED_TRACE("at once");
        EXPECT_EQ(LinesOf({bytes}), expected);
    }
    // Both ends are included, so the first and last rounds also pass an empty chunk. In between,
    // the cut falls inside the three-byte spade and between "\r" and "\n".
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Stops at the first bad cut; the stream is thousands of bytes long, and each further cut
        // would print it again.
        ASSERT_EQ(LinesOf({bytes.substr(0, cut), bytes.substr(cut)}), expected);
    }
    // Size 1 delivers each byte alone, and 255 to 258 put chunk ends just around the bound. The
    // last chunk may be shorter, as substr stops at the end of the bytes.
    for (const size_t size : {1, 2, 3, 7, 64, 255, 256, 257, 258, 1000}) {
        SCOPED_TRACE("chunks of " + std::to_string(size));
        std::vector<std::string> chunks;
        for (size_t at = 0; at < bytes.size(); at += size)
            chunks.push_back(bytes.substr(at, size));
        EXPECT_EQ(LinesOf(chunks), expected);
    }
}

TEST(FeedLines, KeepNoMoreThanTheBoundOfALongLine)
{
    TFeedLines lines;
    const std::string chunk(4096, 'q');
    for (int i = 0; i < 256; ++i) { // a megabyte with no line end
        std::string_view rest = chunk;
        // No line is complete, yet each chunk is consumed, so the bytes past the bound have to be
        // dropped rather than stored.
        EXPECT_FALSE(lines.Next(rest));
        ASSERT_LE(lines.Held(), kMaxEventBytes + 1);
    }
    EXPECT_TRUE(lines.Midline());
    // Its end refuses it, and the next line is whole again.
    EXPECT_EQ(LinesOf({"q\nA\n"}, lines), (std::vector<TFeedLine>{kTooLong, Good("A")}));
    EXPECT_FALSE(lines.Midline());
    EXPECT_EQ(lines.Held(), 0u);
}

// "A\nK" gives only A and leaves K held; the lone "\n" in the next call then completes K instead
// of giving an empty line.
TEST(FeedLines, TellALineBegunFromNone)
{
    TFeedLines lines;
    EXPECT_FALSE(lines.Midline());
    EXPECT_EQ(LinesOf({"A\nK"}, lines), std::vector<TFeedLine>{Good("A")});
    EXPECT_TRUE(lines.Midline());
    EXPECT_EQ(LinesOf({"\n"}, lines), std::vector<TFeedLine>{Good("K")});
    EXPECT_FALSE(lines.Midline());
    // An empty chunk begins nothing.
    EXPECT_TRUE(LinesOf({""}, lines).empty());
    EXPECT_FALSE(lines.Midline());
}

// Name and Fault exclude each other: a null Name sends the case down the refusal branch, which
// needs Fault.
struct TNameCase
{
    const char* Line;
    const char* Name;  // as taken, when taken
    const char* Fault; // a part of the reason, when refused
};

TEST(ReadFeedLine, TakesATableNameAndRefusesWhatCannotBeOne)
{
    // The limit counts characters, not bytes: 64 of these take 192 bytes and pass. With 65 the
    // whole line is 201 bytes, still within the line bound, so only the name's own limit can
    // refuse it.
    const std::string cjk64 = [] {
        std::string name;
        for (int i = 0; i < 64; ++i)
            name += "\xE7\x89\x8C"; // 牌
        return name;
    }();
    const std::string line64 = "table " + cjk64;
    const std::string line65 = "table " + cjk64 + "\xE7\x89\x8C";
    const std::string ascii64 = "table " + std::string(64, 'n');
    const std::string ascii65 = "table " + std::string(65, 'n');
    // The cases point into the strings above, which must outlive the array; the + 6 skips "table "
    // to reach the name. The keyword may be in either case, but the name keeps its case and its
    // inner double space, losing only the blanks at its ends.
    const TNameCase cases[] = {
        {"table Main", "Main", nullptr},
        {"TABLE main", "main", nullptr},
        {"  Table \t Salon Priv\xC3\xA9  2 \t", "Salon Priv\xC3\xA9  2", nullptr},
        {"table \xE7\x99\xBE\xE5\xAE\xB6\xE6\xA8\x82 \xE4\xB8\x80\xE8\x99\x9F",
         "\xE7\x99\xBE\xE5\xAE\xB6\xE6\xA8\x82 \xE4\xB8\x80\xE8\x99\x9F", nullptr},
        {"table #1", "#1", nullptr},
        {"table x", "x", nullptr},
        {line64.c_str(), cjk64.c_str(), nullptr},
        {ascii64.c_str(), ascii64.c_str() + 6, nullptr},
        {line65.c_str(), nullptr, "longer than 64 characters"},
        {ascii65.c_str(), nullptr, "longer than 64 characters"},
        {"table", nullptr, "needs a name"},
        {"table \t ", nullptr, "needs a name"},
        {"table \xC0\x80", nullptr, "not UTF-8"},          // overlong
        {"table a\x80", nullptr, "not UTF-8"},             // a lone continuation byte
        {"table \xED\xA0\x80", nullptr, "not UTF-8"},      // a surrogate
        {"table \xE7\x89", nullptr, "not UTF-8"},          // cut short
        {"table \xF4\x90\x80\x80", nullptr, "not UTF-8"},  // past U+10FFFF
        {"table a\tb", nullptr, "control character"},      // a tab inside
        {"table a\x01", nullptr, "control character"},     // C0
        {"table a\x7F", nullptr, "control character"},     // DEL
        {"table a\xC2\x85", nullptr, "control character"}, // C1, NEL
        {"table a\rb", nullptr, "control character"},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const TFeedRequest request = ReadFeedLine(Good(c.Line));
        if (c.Name) {
            ASSERT_EQ(request.Kind, TFeedRequestKind::Table) << request.Error;
            EXPECT_EQ(request.Name, c.Name);
            EXPECT_EQ(TableAnswer(request.Name), std::string("ok table ") + c.Name);
            // An empty fault means the name is fine, so the reader and the separate name check
            // must agree on each name taken.
            EXPECT_EQ(TableNameFault(request.Name), "");
        } else {
            ASSERT_EQ(request.Kind, TFeedRequestKind::Refused);
            EXPECT_NE(request.Error.find(c.Fault), std::string::npos) << request.Error;
        }
    }
}

TEST(ReadFeedLine, ReadsEverythingElseAsAnEvent)
{
    // "# table Main" is a comment and must not name a table, because the "#" comes first.
    const std::pair<const char*, TShoeEventKind> events[] = {
        {"A", TShoeEventKind::Card},
        {"burn 7", TShoeEventKind::Burn},
        {"facedown 3", TShoeEventKind::FaceDown},
        {"unseen 4", TShoeEventKind::Unseen},
        {"undo", TShoeEventKind::Undo},
        {"shoe 6 rules ez", TShoeEventKind::NewShoe},
        {"# table Main", TShoeEventKind::Nothing},
        {"", TShoeEventKind::Nothing},
    };
    for (const auto& [line, kind] : events) {
        SCOPED_TRACE(line);
        const TFeedRequest request = ReadFeedLine(Good(line));
        ASSERT_EQ(request.Kind, TFeedRequestKind::Event) << request.Error;
        EXPECT_EQ(request.Event, *ParseShoeEvent(line).Event);
    }
    // Refused as the event language refuses them, with its reasons.
    for (const char* line : {"tables Main", "tab Main", "K\xC0\x80", "11", "burn"}) {
        SCOPED_TRACE(line);
        const TFeedRequest request = ReadFeedLine(Good(line));
        ASSERT_EQ(request.Kind, TFeedRequestKind::Refused);
        // "tables" and "tab" show that the keyword must match as a whole word; such lines go on to
        // the event parser, and its error is passed through unchanged.
        EXPECT_EQ(request.Error, ParseShoeEvent(line).Error);
        EXPECT_FALSE(request.Error.empty());
    }
    // The flag alone causes the refusal: the same empty text without it reads as an event of kind
    // Nothing.
    const TFeedRequest tooLong = ReadFeedLine(kTooLong);
    ASSERT_EQ(tooLong.Kind, TFeedRequestKind::Refused);
    EXPECT_EQ(ErrorAnswer(tooLong.Error), "error line longer than 256 bytes");
}

// Card and burn events taken by the shoe directly, as the table takes them.
void Take(TShoe& shoe, const TShoeEvent& event)
{
    // Other kinds fall through and leave the shoe alone, as notes and blank lines need. A failed
    // ASSERT here returns from Take only, not from the test that called it.
    if (event.Kind == TShoeEventKind::Card) {
        ASSERT_TRUE(shoe.Deal(event.Rank, event.Suit).Accepted());
    } else if (event.Kind == TShoeEventKind::Burn) {
        ASSERT_TRUE(shoe.Burn(event.Rank, event.Suit).Accepted());
    } else if (event.Kind == TShoeEventKind::FaceDown) {
        ASSERT_TRUE(shoe.SetFaceDown(event.Number));
    }
}

TEST(EventAnswer, NamesTheCoupAndTheSlotOfEachCard)
{
    TShoe shoe(TShoeSetup::FromDecks(8), Rules(), Compiled());
    // Player 4 draws an ace to 5; the banker's 6 stands on a third card of 1.
    // The 9 after them opens the second coup.
    const std::pair<const char*, const char*> steps[] = {
        {"burn 7", "ok burn"}, {"facedown 3", "ok facedown 3"},
        {"2", "ok coup 1 P1"}, {"3", "ok coup 1 B1"},
        {"2", "ok coup 1 P2"}, {"3", "ok coup 1 B2"},
        {"A", "ok coup 1 P3"}, {"9", "ok coup 2 P1"},
        {"# a note", "ok"},    {"", "ok"},
    };
    for (const auto& [line, answer] : steps) {
        SCOPED_TRACE(line);
        const TShoeEventOrError read = ParseShoeEvent(line);
        ASSERT_TRUE(read.Event) << read.Error;
        // The card has to be dealt before the answer is asked for, because the coup and slot are
        // read from the shoe as it then stands.
        Take(shoe, *read.Event);
        EXPECT_EQ(EventAnswer(*read.Event, shoe), answer);
    }
    // The second coup counts from its first card, though only the first is complete.
    EXPECT_EQ(shoe.Coups().size(), 2u);
    EXPECT_TRUE(shoe.Coups()[0].Complete);
}

TEST(EventAnswer, SaysWhatTheOtherEventsDid)
{
    // These events are parsed but not applied: the shoe stays at 8 decks while the answer says 6
    // or 1, so the number comes from the event.
    TShoe shoe(TShoeSetup::FromDecks(8), Rules(), Compiled());
    const std::pair<const char*, const char*> events[] = {
        {"unseen 12", "ok unseen 12"},
        {"undo", "ok undo"},
        {"shoe 6 cut 20", "ok shoe 6"},
        {"shoe 1 suits", "ok shoe 1"},
    };
    for (const auto& [line, answer] : events) {
        SCOPED_TRACE(line);
        const TShoeEventOrError read = ParseShoeEvent(line);
        ASSERT_TRUE(read.Event) << read.Error;
        EXPECT_EQ(EventAnswer(*read.Event, shoe), answer);
    }
}

TEST(ErrorAnswer, StaysOneLine)
{
    EXPECT_EQ(ErrorAnswer("no K left"), "error no K left");
    // Each line break becomes one space, the last one included, hence the trailing blank. A break
    // left in would reach the client as a second answer.
    EXPECT_EQ(ErrorAnswer("one\ntwo\r"), "error one two ");
    EXPECT_EQ(ErrorAnswer(TableTakenError("\xE4\xB8\x80 A")),
              "error table \xE4\xB8\x80 A is fed by another client");
    EXPECT_EQ(ErrorAnswer(NoTableInTimeError()), "error no table named in time");
    EXPECT_EQ(ErrorAnswer(TooManyWaitingError()), "error too many events waiting");
}

} // namespace
