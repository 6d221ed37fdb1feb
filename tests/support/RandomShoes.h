// Shoes of every kind the engine must count exactly, drawn at random for the
// tests that hold one way of counting to another: depleted decks, shoes cut at
// random up to a card limit, counts with many zeros, single values, lopsided
// and tiny shoes. `most` is the largest shoe a family may draw.
#pragma once

#include "ShoeTally.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

namespace randomshoes {

using TRandom = std::mt19937_64;

inline int32_t Uniform(TRandom& random, int32_t low, int32_t high)
{
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

inline int32_t CardsOf(const TShoeCounts& counts)
{
    return std::accumulate(counts.ByValue.begin(), counts.ByValue.end(), 0);
}

// `cards` cards spread over the values by cuts at random points, some values often 0.
inline TShoeCounts CutInto(TRandom& random, int32_t cards)
{
    std::array<int32_t, 11> cuts{0, cards};
    for (size_t k = 2; k < cuts.size(); ++k)
        cuts[k] = Uniform(random, 0, cards);
    std::sort(cuts.begin(), cuts.end());
    TShoeCounts counts;
    for (size_t k = 0; k < 10; ++k)
        counts.ByValue[k] = cuts[k + 1] - cuts[k];
    return counts;
}

// Eight decks with a random part of the shoe already dealt, as at any point of a game.
inline TShoeCounts DepletedEightDecks(TRandom& random)
{
    TShoeCounts counts = TShoeCounts::Decks(8);
    const int32_t dealt = Uniform(random, 0, 416 - kMinCards);
    for (int32_t k = 0; k < dealt; ++k) {
        int32_t card = Uniform(random, 1, 416 - k);
        int32_t value = kAce;
        while (card > counts[value])
            card -= counts[value++];
        --counts[value];
    }
    return counts;
}

// Counts up to mostPerValue, a third of them 0.
inline TShoeCounts WithZeros(TRandom& random, int32_t mostPerValue)
{
    TShoeCounts counts;
    for (int32_t& count : counts.ByValue)
        count = Uniform(random, 0, 2) == 0 ? 0 : Uniform(random, 1, mostPerValue);
    if (CardsOf(counts) < kMinCards)
        counts[kTenValue] += kMinCards;
    return counts;
}

inline TShoeCounts SingleValue(TRandom& random, int32_t most)
{
    TShoeCounts counts;
    counts[Uniform(random, kAce, kTenValue)] = Uniform(random, kMinCards, most);
    return counts;
}

// Two values only, one of them nearly the whole shoe.
inline TShoeCounts Lopsided(TRandom& random, int32_t most)
{
    TShoeCounts counts;
    const int32_t rare = Uniform(random, kAce, kTenValue);
    const int32_t common = rare % kTenValue + 1;
    counts[rare] = Uniform(random, 0, 5);
    counts[common] = Uniform(random, kMinCards, most - counts[rare]);
    return counts;
}

// 6 to 12 cards over a random handful of values, so that most coups run out of some value.
inline TShoeCounts Tiny(TRandom& random)
{
    TShoeCounts counts;
    const int32_t cards = Uniform(random, kMinCards, 12);
    const int32_t spread = Uniform(random, 1, 10);
    for (int32_t k = 0; k < cards; ++k)
        ++counts[Uniform(random, 1, spread)];
    return counts;
}

} // namespace randomshoes
