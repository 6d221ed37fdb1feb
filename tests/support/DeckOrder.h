// A one-deck shoe in a fixed order, so that a run is the same every time:
// which bet turns positive where, and when, is the engine's to say.
#pragma once

#include "Ranks.h"

#include <cstdint>
#include <vector>

inline std::vector<int32_t> DeckOrder()
{
    std::vector<int32_t> ranks;
    for (int32_t round = 0; round < 4; ++round)
        for (int32_t rank = 1; rank <= kKing; ++rank)
            ranks.push_back((rank * 5 + round * 3) % kKing + 1);
    return ranks;
}
