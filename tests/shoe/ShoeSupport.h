// What the shoe tests share: the compiled tally every shoe is built on, and
// cards written as dealers call them.
#pragma once

#include "SharedTables.h"
#include "Shoe.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>


inline TRuleSet Rules(const char* name = "standard")
{
    return *PresetRuleSet(name);
}

// "A 10 K" -> {1, 10, 13}
inline std::vector<int32_t> RanksOf(const std::string& text)
{
    std::vector<int32_t> ranks;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const int32_t rank = RankOfName(word);
        EXPECT_NE(rank, 0) << word;
        ranks.push_back(rank);
    }
    return ranks;
}

// A shoe of `count` cards of one rank and no cut card, dealt to its end.
inline TShoeSetup OneRankShoe(int32_t rank, int32_t count)
{
    TShoeSetup setup;
    setup.Decks = 0;
    setup.Counts = TRankCounts{};
    setup.Counts[rank] = count;
    setup.CutCard = kNoCutCard;
    return setup;
}

inline void DealAll(TShoe& shoe, const std::string& text)
{
    for (const int32_t rank : RanksOf(text))
        ASSERT_TRUE(shoe.Deal(rank).Accepted()) << RankName(rank);
}
