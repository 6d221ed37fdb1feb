// study/Count.h — a card count: tags per card, a running or true count, a trigger.
//
// A counter keeps a running count: its initial value plus the tag of every
// card it has seen, which in a dealt shoe is the burn's turned-up card and
// every card of every coup. The face-down burns are never seen. A true count
// is the running count per deck of cards the counter has not seen, that is
// running × 52 ÷ unseen, the face-down burns among the unseen; a running count
// (an unbalanced one, as a rule) is used as it stands. Before each coup the
// counter bets one unit on its bet when the count is at or above the trigger.
//
// Tags are one per value (A, 2 … 9, T) or, for counts that tell the ranks
// apart as the pair bets need, one per rank (A, 2 … 10, J, Q, K). Tags, the
// initial value and the trigger are bounded (CheckCount) so that every sum a
// study keeps of them stays far inside its exact range.
#pragma once

#include "Ranks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TCountKind : int8_t
{
    True,
    Running,
};

[[nodiscard]] std::string_view CountKindName(TCountKind kind);

// Tags per card beyond this are no count anyone keeps in the head.
inline constexpr int32_t kMaxTag = 100;
inline constexpr int32_t kMaxCountStart = 10'000;
inline constexpr double kMaxTrigger = 1'000'000;

struct TCount
{
    std::string Name;
    std::string Bet; // a bet id
    // 10 by value (A first, T last) or 13 by rank (A first, K last).
    std::vector<int32_t> Tags;
    TCountKind Kind = TCountKind::True;
    double Trigger = 0;
    int32_t Start = 0; // the running count before the first card

    // The tag of a card of this rank.
    [[nodiscard]] int32_t TagOf(int32_t rank) const
    {
        return Tags.size() == static_cast<size_t>(kRanks)
                   ? Tags[static_cast<size_t>(rank - 1)]
                   : Tags[static_cast<size_t>(RankValue(rank) - 1)];
    }
    // The largest magnitude of a tag: a count's level.
    [[nodiscard]] int32_t Level() const;

    bool operator==(const TCount&) const = default;
};

// Empty when the count can be kept, else what is wrong with it (not the bet,
// which only a rule set can judge).
[[nodiscard]] std::string CheckCount(const TCount& count);

// running × 52 ÷ unseen: the one division every true count is made by. A shoe
// ends with cards behind the cut card, so a coup never begins with none unseen;
// with none unseen there is nothing to divide by and the count is 0.
[[nodiscard]] long double TrueCount(int64_t running, int32_t unseen);

// The running count of one shoe, card by card.
class TCounter
{
public:
    // A fresh shoe of `cards` cards, none seen yet.
    TCounter(const TCount& count, int32_t cards);

    // A card turned up: the burn's up card or a card of a coup.
    void See(int32_t rank)
    {
        FRunning += FTags[static_cast<size_t>(rank - 1)];
        --FUnseen;
    }
    [[nodiscard]] int64_t Running() const { return FRunning; }
    [[nodiscard]] int32_t Unseen() const { return FUnseen; }
    // The running count per deck unseen, whatever the count's kind.
    [[nodiscard]] long double TrueValue() const { return TrueCount(FRunning, FUnseen); }
    // The running count, or for a true count running × 52 ÷ unseen.
    [[nodiscard]] long double Value() const;
    // Whether the counter bets the next coup at this trigger.
    [[nodiscard]] bool Bets(double trigger) const { return Value() >= trigger; }

private:
    std::array<int32_t, kRanks> FTags{}; // by rank
    bool FTrue;
    int64_t FRunning;
    int32_t FUnseen;
};

// The published counts, named by bet, level and kind: dragon7-l2-true, ...
[[nodiscard]] std::span<const std::string_view> CountPresetNames();

// The preset of that name for a shoe of `decks` decks (a running count's
// initial value is so much per deck), or nothing.
[[nodiscard]] std::optional<TCount> PresetCount(std::string_view name, int32_t decks);

// Tags as "0,0,-1,...".
[[nodiscard]] std::string TagsText(std::span<const int32_t> tags);
