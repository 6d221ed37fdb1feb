// Shoes whose exact tallies are known, for every evaluator of a shoe to meet.
#pragma once

#include "ShoeTally.h"

#include <array>
#include <vector>

// byValue runs from the Ace in slot 0 to the ten-value cards in slot 9, so a 6 in the last slot is
// six ten-value cards.
inline TShoeCounts Shoe(std::array<int32_t, 10> byValue)
{
    return TShoeCounts{byValue};
}

struct TKnownShoe
{
    const char* Name;
    TShoeCounts Counts;
    // In order: Total, BankerWins, PlayerWins, Ties. The last three add up to the first, as in 312
    // + 312 + 96 = 720.
    TShoeTally Expected;
};

inline const std::vector<TKnownShoe>& KnownShoes()
{
    static const std::vector<TKnownShoe> shoes = {
        {"eight decks",
         TShoeCounts::Decks(8),
         {4998398275503360, 2292252566437888, 2230518282592256, 475627426473216}},
        {"one deck", TShoeCounts::Decks(1), {14658134400, 6737232640, 6548674432, 1372227328}},
        {"uneven", Shoe({3, 0, 5, 0, 7, 0, 2, 0, 1, 9}), {213127200, 98583932, 94378208, 20165060}},
        {"one each of 1 to 6", Shoe({1, 1, 1, 1, 1, 1, 0, 0, 0, 0}), {720, 312, 312, 96}},
        {"six ten-value cards", Shoe({0, 0, 0, 0, 0, 0, 0, 0, 0, 6}), {720, 0, 0, 720}},
        {"seven sevens", Shoe({0, 0, 0, 0, 0, 0, 7, 0, 0, 0}), {5040, 0, 0, 5040}},
    };
    return shoes;
}
