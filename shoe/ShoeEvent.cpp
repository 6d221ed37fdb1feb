/*
 * Turns one line of text into a shoe event, writes an event back as text, and applies events to a
 * shoe. ParseShoeEvent checks the raw bytes first, then splits the line into words and picks a
 * reader by the first word; every reader answers through Accept or Refuse, so a bad line comes
 * back as a reason and not as an exception. TShoeFollower::Apply sends a new-shoe event through
 * NewShoeOfEvent and replaces its shoe, and hands the rest to ApplyShoeStep, which changes the
 * shoe in place. Parsing never touches a shoe, so rules that depend on the cards left are checked
 * only when the event is applied.
 */
#include "ShoeEvent.h"

#include "Bets.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace {

TShoeEventOrError Refuse(std::string reason)
{
    return {std::nullopt, std::move(reason)};
}

TShoeEventOrError Accept(TShoeEvent event)
{
    return {std::move(event), {}};
}

// Steps through the text code point by code point. NextCodePoint moves i forward on each success,
// so the loop ends; an empty text is valid.
bool ValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
        if (!NextCodePoint(text, i))
            return false;
    return true;
}

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

// The words are views into line and are good only as long as its buffer is. No empty word is
// stored, so callers may take the first character of each.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !Blank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Changes only the ASCII letters. The bytes of a multi-byte character such as ♠ lie outside A to Z
// and pass through unchanged, so the result is still valid UTF-8.
std::string Lower(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string Upper(std::string_view word)
{
    std::string upper(word);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A whole number from low to high, written in plain decimal digits.
std::optional<int32_t> NumberOf(std::string_view word, int32_t low, int32_t high)
{
    // Nine digits reach at most 999999999, which fits an int32_t, so the conversion below cannot
    // overflow and its result code needs no check. The limit counts leading zeros too: 007 reads
    // as 7, but ten digits are refused whatever their value.
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    for (const char c : word)
        if (c < '0' || c > '9')
            return std::nullopt;
    int32_t number = 0;
    std::from_chars(word.data(), word.data() + word.size(), number);
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

// A rank name followed by a suit, K♠, Ks or 10h: the rank and the suit.
std::optional<std::pair<int32_t, int32_t>> SuitedCard(std::string_view word)
{
    // Symbols are tried before letters because a symbol takes several bytes, while the letter form
    // below looks at the last byte alone. The size test leaves at least one byte for the rank, so
    // a symbol on its own is not a card.
    for (int32_t suit = 0; suit < kSuits; ++suit) {
        const std::string_view symbol = SuitSymbol(suit);
        if (word.size() > symbol.size() && word.ends_with(symbol))
            if (const int32_t rank = RankOfName(Upper(word.substr(0, word.size() - symbol.size())));
                rank != 0)
                return std::pair{rank, suit};
    }
    if (word.size() < 2)
        return std::nullopt;
    // Splits off one byte as the suit letter: 10h gives the suit word h and the rank word 10,
    // which is raised to upper case before the lookup.
    const std::optional<int32_t> suit = SuitOfName(word.substr(word.size() - 1));
    const int32_t rank = RankOfName(Upper(word.substr(0, word.size() - 1)));
    if (!suit || rank == 0)
        return std::nullopt;
    return std::pair{rank, *suit};
}

// Tries the whole word as a rank first and only then as a rank with a suit. A bare rank leaves
// Suit at kNoSuit; whether the shoe wants a suit is decided when the event is applied, since the
// parser knows no shoe.
TShoeEventOrError CardOrRefusal(std::string_view word, TShoeEventKind kind)
{
    TShoeEvent event;
    event.Kind = kind;
    if (const int32_t rank = RankOfName(Upper(word)); rank != 0) {
        event.Rank = rank;
        return Accept(event);
    }
    if (const auto card = SuitedCard(word)) {
        event.Rank = card->first;
        event.Suit = card->second;
        return Accept(event);
    }
    return Refuse("not a card: " + std::string(word) +
                  " (A, 2 to 10, J, Q or K, with a suit S, H, D or C if the shoe tracks suits)");
}

// The words after "shoe": D [rules R] [cut C], the options in either order, once each.
TShoeEventOrError NewShoeOf(const std::vector<std::string_view>& words)
{
    if (words.size() < 2)
        return Refuse("shoe needs the decks: shoe D [rules R] [cut C] [suits]");
    // Read before the options because the highest cut card allowed depends on the number of decks.
    const std::optional<int32_t> decks = NumberOf(words[1], 1, kMaxDecks);
    if (!decks)
        return Refuse("the decks must be a whole number from 1 to " + std::to_string(kMaxDecks));
    TShoeEvent event;
    event.Kind = TShoeEventKind::NewShoe;
    event.Number = *decks;
    bool rulesGiven = false;
    // Options come as a name and a value, hence the step of two. In "shoe 6 suits cut 16", suits
    // stands at index 2; the decrement and the step together move i to 3, where cut is, with its
    // value at 4.
    for (size_t i = 2; i < words.size(); i += 2) {
        const std::string option = Lower(words[i]);
        if (option == "suits") {
            if (event.Suits)
                return Refuse("suits is given twice");
            event.Suits = true;
            --i; // a word alone, with no value after it
            continue;
        }
        if (option != "rules" && option != "cut")
            return Refuse("unknown shoe option: " + std::string(words[i]) +
                          " (rules, cut or suits)");
        // The cut card needs no flag of its own: the optional is filled even by "cut 0", so a
        // second cut is caught after that as well.
        if ((option == "rules" && rulesGiven) || (option == "cut" && event.CutCard))
            return Refuse(option + " is given twice");
        if (i + 1 >= words.size())
            return Refuse(option + " needs a value");
        const std::string_view value = words[i + 1];
        if (option == "rules") {
            // Stored in lower case, so "rules EZ" and "rules ez" give equal events.
            const std::string name = Lower(value);
            if (!PresetRuleSet(name))
                return Refuse("no rule set named " + std::string(value) +
                              "; a shoe event names a preset only");
            event.Rules = name;
            rulesGiven = true;
        } else {
            // Keeps at least kMinCards cards in front of the cut card, the same bound CheckSetup
            // is documented to apply to a set-up.
            const int32_t most = 52 * *decks - kMinCards;
            const std::optional<int32_t> cut = NumberOf(value, 0, most);
            if (!cut)
                return Refuse("the cut card must be a whole number from 0 (none) to " +
                              std::to_string(most));
            event.CutCard = *cut;
        }
    }
    return Accept(event);
}

} // namespace

// The lead byte fixes the length and the first payload bits; each further byte adds six. For ♠,
// the bytes E2 99 A0 give 2, then 0x99, then 0x2660. On failure i stays where it was.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    // Bounds for the second byte only; later bytes may be anything from 0x80 to 0xBF. After E0 a
    // second byte below A0 would be an overlong form, and after ED one above 9F a surrogate. After
    // F0 a value below 90 is overlong again, and after F4 one above 8F would pass U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Reached by a continuation byte with no lead, by C0 and C1, which could only begin
        // overlong forms, and by F5 and above, which lie past the Unicode range.
        return std::nullopt;
    }
    // Written as a subtraction, which cannot wrap because i is below text.size(). It keeps the
    // loop from reading past the end of a cut-off sequence.
    if (length > text.size() - i)
        return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    i += length;
    return point;
}

TShoeEventOrError ParseShoeEvent(std::string_view line)
{
    // Comes first so that the work on a line is bounded. A trailing "\r" still counts towards the
    // limit.
    if (line.size() > kMaxEventBytes)
        return Refuse("the line is longer than " + std::to_string(kMaxEventBytes) + " bytes");
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Must come before any refusal that quotes the line. Words are split at ASCII blanks only, so
    // a quoted word is valid UTF-8 too.
    if (!ValidUtf8(line))
        return Refuse("the line is not UTF-8");
    // The cast matters where char is signed: bytes of multi-byte characters would be negative
    // there and count as control characters. Tab is let through as a blank.
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && !Blank(c))
            return Refuse("the line holds a control character");
    const std::vector<std::string_view> words = Words(line);
    // A # opens a comment only at the start of the first word; "7 # note" is refused below as more
    // than one card.
    if (words.empty() || words.front().front() == '#')
        return Accept({});
    const std::string verb = Lower(words.front());
    // Gives the usage text when the word count is wrong and nothing when it is right, so a filled
    // result means refusal.
    const auto exactly = [&](size_t count, std::string_view usage) -> std::optional<std::string> {
        if (words.size() == count)
            return std::nullopt;
        return std::string(usage);
    };
    if (verb == "burn") {
        if (auto wrong = exactly(2, "burn takes one card: burn R"))
            return Refuse(std::move(*wrong));
        return CardOrRefusal(words[1], TShoeEventKind::Burn);
    }
    if (verb == "facedown" || verb == "unseen") {
        if (auto wrong = exactly(2, verb + " takes a number of cards: " + verb + " N"))
            return Refuse(std::move(*wrong));
        // Zero makes sense for facedown, which sets the count of a burn already made, but unseen
        // adds a step, and a step of no cards is refused.
        const int32_t least = verb == "unseen" ? 1 : 0;
        const std::optional<int32_t> count = NumberOf(words[1], least, 52 * kMaxDecks);
        if (!count)
            return Refuse(verb + " takes a whole number of cards from " + std::to_string(least) +
                          " to " + std::to_string(52 * kMaxDecks));
        TShoeEvent event;
        event.Kind = verb == "unseen" ? TShoeEventKind::Unseen : TShoeEventKind::FaceDown;
        event.Number = *count;
        return Accept(event);
    }
    if (verb == "undo") {
        if (auto wrong = exactly(1, "undo takes nothing after it"))
            return Refuse(std::move(*wrong));
        TShoeEvent event;
        event.Kind = TShoeEventKind::Undo;
        return Accept(event);
    }
    if (verb == "shoe")
        return NewShoeOf(words);
    // Whatever is not a verb is taken for a card, so an unknown word alone is refused as "not a
    // card".
    if (words.size() > 1)
        return Refuse("one card per line: " + std::string(line));
    return CardOrRefusal(words.front(), TShoeEventKind::Card);
}

std::string ShoeEventText(const TShoeEvent& event)
{
    switch (event.Kind) {
    case TShoeEventKind::Nothing:
        return {};
    case TShoeEventKind::Card:
        return std::string(RankName(event.Rank)) + std::string(SuitSymbol(event.Suit));
    case TShoeEventKind::Burn:
        return "burn " + std::string(RankName(event.Rank)) + std::string(SuitSymbol(event.Suit));
    case TShoeEventKind::FaceDown:
        return "facedown " + std::to_string(event.Number);
    case TShoeEventKind::Unseen:
        return "unseen " + std::to_string(event.Number);
    case TShoeEventKind::Undo:
        return "undo";
    case TShoeEventKind::NewShoe: {
        std::string text = "shoe " + std::to_string(event.Number);
        if (!event.Rules.empty())
            text += " rules " + event.Rules;
        if (event.CutCard)
            text += " cut " + std::to_string(*event.CutCard);
        if (event.Suits)
            text += " suits";
        return text;
    }
    }
    return {};
}

// FShoe is built from FRules, not from the moved-from parameter. This relies on FRules being
// declared before FShoe in the class, since members are initialised in that order. The TShoe
// constructor throws if setup is refused.
TShoeFollower::TShoeFollower(const TCompiledTally& tally, TRuleSet rules, const TShoeSetup& setup)
    : FTally(&tally), FRules(std::move(rules)), FShoe(setup, FRules, tally)
{
}

TFollowResult ApplyShoeStep(TShoe& shoe, const TShoeEvent& event)
{
    const auto refused = [](std::string reason) { return TFollowResult{false, std::move(reason)}; };
    switch (event.Kind) {
    case TShoeEventKind::Nothing:
        return {true, {}};
    case TShoeEventKind::Card: {
        const TCardEntry entry = shoe.Deal(event.Rank, event.Suit);
        return entry.Accepted() ? TFollowResult{true, {}} : refused(RefusalText(entry));
    }
    case TShoeEventKind::Burn: {
        const TCardEntry entry = shoe.Burn(event.Rank, event.Suit);
        return entry.Accepted() ? TFollowResult{true, {}} : refused(RefusalText(entry));
    }
    case TShoeEventKind::FaceDown:
        if (shoe.Steps().empty() || !shoe.Steps().back().Burned)
            return refused("facedown follows a burn");
        if (!shoe.SetFaceDown(event.Number))
            return refused("not that many cards are left in the shoe");
        return {true, {}};
    case TShoeEventKind::Unseen:
        // Unseen answers only true or false, so the reasons a coup is open or the shoe is over are
        // tested first; what is left is put down to the count.
        if (shoe.CurrentCoup())
            return refused("unseen cards come between coups, not while a coup is being dealt");
        if (shoe.Ended())
            return refused("the shoe is over");
        if (!shoe.Unseen(event.Number))
            return refused("not that many cards are left in the shoe");
        return {true, {}};
    case TShoeEventKind::Undo:
        if (!shoe.Undo())
            return refused("nothing to undo");
        return {true, {}};
    case TShoeEventKind::NewShoe:
        return refused("a new shoe is not a step of this one");
    }
    return refused("not an event");
}

// Checks the rules and the set-up again, since an event need not come from the parser. Callers
// must test Setup: when the set-up is refused, Rules may already be filled.
TNewShoeOrError NewShoeOfEvent(const TShoeEvent& event)
{
    TNewShoeOrError made;
    if (!event.Rules.empty()) {
        made.Rules = PresetRuleSet(event.Rules);
        if (!made.Rules) {
            made.Error = "no rule set named " + event.Rules;
            return made;
        }
    }
    const TShoeSetup setup =
        TShoeSetup::FromDecks(event.Number, event.CutCard.value_or(kDefaultCutCard), event.Suits);
    if (std::string wrong = CheckShoeSetup(setup); !wrong.empty()) {
        made.Error = std::move(wrong);
        return made;
    }
    made.Setup = setup;
    return made;
}

TFollowResult TShoeFollower::Apply(const TShoeEvent& event)
{
    if (event.Kind != TShoeEventKind::NewShoe)
        return ApplyShoeStep(FShoe, event);
    TNewShoeOrError made = NewShoeOfEvent(event);
    if (!made.Setup)
        return {false, std::move(made.Error)};
    // Reached only with a checked set-up. Rules named by the event go to this shoe alone; FRules
    // is unchanged, so a later new shoe that names none gets the follower's own again. The old
    // shoe's steps go with it and cannot be undone.
    FShoe = TShoe(*made.Setup, made.Rules ? std::move(*made.Rules) : FRules, *FTally);
    return {true, {}};
}
