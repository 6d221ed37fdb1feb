// shoe/ShoeEvent.h — the event language: one line of text for each thing a table does.
//
// Whatever feeds a shoe from outside (a script through korvalo-cli --follow,
// an adapter reading a live table) speaks one line per event:
//
//   A 2 … 10 J Q K          a card, dealt to the slot the drawing rules give it;
//                           K♠ or Ks with its suit (S H D C, or ♠ ♥ ♦ ♣)
//   burn R                  the burned card turned up
//   facedown N              the cards burned face down after it
//   unseen N                N cards already out that nobody saw (a shoe joined part-way)
//   undo                    the last step taken back
//   shoe D [rules R] [cut C] [suits]
//                           a new shoe of D decks; R a preset, C the cards behind the
//                           cut card; suits: every card then comes with its suit
//   # …                     a comment; a blank line is nothing too
//
// Words are separated by blanks; letters may be either case. A line is read
// as text from a stranger: it is bounded (kMaxEventBytes), it must be UTF-8,
// and anything not in the language is refused with the reason, never guessed
// at. A shoe that tracks suits refuses a card without one, and a shoe that
// does not refuses a card with one. A rule set is named only by preset here: a line that could name
// a file would let whoever writes the feed choose what the program reads.
//
// TShoeFollower holds the shoe the events build and applies each one. A
// refused event leaves the shoe as it was.
#pragma once

#include "Shoe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr size_t kMaxEventBytes = 256;

enum class TShoeEventKind : int8_t
{
    Nothing, // a blank line or a comment
    Card,
    Burn,
    FaceDown,
    Unseen,
    Undo,
    NewShoe,
};

struct TShoeEvent
{
    TShoeEventKind Kind = TShoeEventKind::Nothing;
    int32_t Rank = 0;               // Card, Burn
    int32_t Suit = kNoSuit;         // Card, Burn: as given, if given
    int32_t Number = 0;             // FaceDown, Unseen: the cards; NewShoe: the decks
    std::string Rules;              // NewShoe: a preset name, empty for the follower's own
    std::optional<int32_t> CutCard; // NewShoe: as given, else the follower's default
    bool Suits = false;             // NewShoe: the shoe tracks suits

    friend bool operator==(const TShoeEvent&, const TShoeEvent&) = default;
};

struct TShoeEventOrError
{
    std::optional<TShoeEvent> Event;
    std::string Error; // set when Event is not
};

// The code point at text[i] in strict UTF-8 (no overlong form, no surrogate,
// nothing past U+10FFFF), i moved past it; none when the bytes there are not
// one. i must be below text.size(). The one reading of UTF-8 for every line
// of the language and of the feed.
[[nodiscard]] std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i);

// One line of the language, without its line end (a trailing "\r" is allowed).
[[nodiscard]] TShoeEventOrError ParseShoeEvent(std::string_view line);

// The event as the language writes it, e.g. "burn 7", "K♠", "shoe 6 rules ez cut 16";
// ParseShoeEvent reads it back as the same event.
[[nodiscard]] std::string ShoeEventText(const TShoeEvent& event);

struct TFollowResult
{
    bool Accepted = false;
    std::string Error; // why not, when refused
};

// A step of the shoe (any event but a new shoe) applied to it; a refused one
// leaves the shoe as it was. What the follower and the table's feed both do.
[[nodiscard]] TFollowResult ApplyShoeStep(TShoe& shoe, const TShoeEvent& event);

// What a NewShoe event starts: its set-up, and its rule set when it names one
// (none for the follower's own); or why it starts nothing.
struct TNewShoeOrError
{
    std::optional<TShoeSetup> Setup;
    std::optional<TRuleSet> Rules;
    std::string Error;
};
[[nodiscard]] TNewShoeOrError NewShoeOfEvent(const TShoeEvent& event);

class TShoeFollower
{
public:
    // tally must outlive the follower. rules is the rule set of the first shoe
    // and of every new shoe that names none.
    TShoeFollower(const TCompiledTally& tally, TRuleSet rules,
                  const TShoeSetup& setup = TShoeSetup::FromDecks(kDefaultDecks));

    TFollowResult Apply(const TShoeEvent& event);

    [[nodiscard]] const TShoe& Shoe() const { return FShoe; }

private:
    const TCompiledTally* FTally;
    TRuleSet FRules;
    TShoe FShoe;
};
