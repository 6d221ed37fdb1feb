/*
 * Checks a card count, keeps it over a shoe and supplies the presets. A TCounter copies what it
 * needs from a TCount when built, then moves by one See per card, and its true value goes through
 * TrueCount. The constructor does not call CheckCount, so a count read from elsewhere has to pass
 * that first.
 */
#include "Count.h"

#include <algorithm>
#include <cmath>

std::string_view CountKindName(TCountKind kind)
{
    return kind == TCountKind::True ? "true" : "running";
}

int32_t TCount::Level() const
{
    int32_t level = 0;
    for (const int32_t tag : Tags)
        level = std::max(level, tag < 0 ? -tag : tag);
    return level;
}

std::string CheckCount(const TCount& count)
{
    // The size is settled before anything else because TagOf reads every size other than kRanks as
    // ten tags by value.
    if (count.Tags.size() != 10 && count.Tags.size() != static_cast<size_t>(kRanks))
        return "tags must be 10 integers (A, 2 ... 9, T) or 13 (A, 2 ... 10, J, Q, K), not " +
               std::to_string(count.Tags.size());
    for (size_t k = 0; k < count.Tags.size(); ++k)
        if (count.Tags[k] < -kMaxTag || count.Tags[k] > kMaxTag)
            return "tag " + std::to_string(k + 1) + " must be from " + std::to_string(-kMaxTag) +
                   " to " + std::to_string(kMaxTag);
    // NaN compares false with everything, so the range test alone would let it through. The bounds
    // in the message are written out and must change along with kMaxTrigger.
    if (!std::isfinite(count.Trigger) || std::fabs(count.Trigger) > kMaxTrigger)
        return "the trigger must be a number from -1000000 to 1000000";
    if (count.Start < -kMaxCountStart || count.Start > kMaxCountStart)
        return "the start must be from " + std::to_string(-kMaxCountStart) + " to " +
               std::to_string(kMaxCountStart);
    return {};
}

TCounter::TCounter(const TCount& count, int32_t cards)
    : FTrue(count.Kind == TCountKind::True), FRunning(count.Start), FUnseen(cards)
{
    // Both tag layouts are resolved to one tag per rank here, which leaves See a single lookup by
    // rank.
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        FTags[static_cast<size_t>(rank - 1)] = count.TagOf(rank);
}

long double TrueCount(int64_t running, int32_t unseen)
{
    if (unseen <= 0)
        return 0;
    // The cast comes before the product, so the fraction is kept: a running 5 with 208 cards
    // unseen gives 260 / 208 = 1.25, not 1.
    return static_cast<long double>(running) * 52 / unseen;
}

long double TCounter::Value() const
{
    return FTrue ? TrueValue() : static_cast<long double>(FRunning);
}

namespace {

struct TPreset
{
    std::string_view Name;
    std::string_view Bet;
    std::array<int32_t, 10> Tags;
    TCountKind Kind;
    double Trigger;
    int32_t StartPerDeck;
};

// A..T. The running Dragon 7 count adds one for each Ace, so it starts four
// per deck below zero and ends a full shoe at zero.
constexpr std::array<TPreset, 5> kPresets = {{
    {"dragon7-l2-true", "dragon7", {0, 0, 0, -1, -1, -1, -1, 2, 2, 0}, TCountKind::True, 4, 0},
    {"dragon7-l2-running",
     "dragon7",
     {1, 0, 0, -1, -1, -1, -1, 2, 2, 0},
     TCountKind::Running,
     0,
     -4},
    {"panda8-l4-true", "panda8", {1, 1, -2, -2, -2, -1, -1, -2, 4, 1}, TCountKind::True, 11, 0},
    {"big_tiger-l2-true", "big_tiger", {0, 0, -1, -1, -1, -2, 1, 2, 2, 0}, TCountKind::True, 8, 0},
    {"tiger-l3-true", "tiger", {0, 0, 0, 0, 0, -3, 1, 1, 1, 0}, TCountKind::True, 7, 0},
}};

// Built from kPresets at compile time, so the names cannot drift from the table, and the span
// CountPresetNames hands out points at static storage that outlives every caller.
constexpr std::array<std::string_view, kPresets.size()> kPresetNames = [] {
    std::array<std::string_view, kPresets.size()> names{};
    for (size_t k = 0; k < kPresets.size(); ++k)
        names[k] = kPresets[k].Name;
    return names;
}();

} // namespace

std::span<const std::string_view> CountPresetNames()
{
    return kPresetNames;
}

std::optional<TCount> PresetCount(std::string_view name, int32_t decks)
{
    for (const TPreset& p : kPresets) {
        if (p.Name != name)
            continue;
        // The values are given by position and must follow the order of TCount's fields. Only the
        // start depends on the decks: dragon7-l2-running at 8 decks starts at -4 × 8 = -32.
        return TCount{std::string(p.Name),
                      std::string(p.Bet),
                      std::vector<int32_t>(p.Tags.begin(), p.Tags.end()),
                      p.Kind,
                      p.Trigger,
                      p.StartPerDeck * decks};
    }
    return std::nullopt;
}

std::string TagsText(std::span<const int32_t> tags)
{
    std::string text;
    // The comma goes before each tag but the first, so none trails and no tags give an empty text.
    for (size_t k = 0; k < tags.size(); ++k) {
        if (k > 0)
            text += ',';
        text += std::to_string(tags[k]);
    }
    return text;
}
