#include "CountTrainer.h"

#include "Random.h"

bool TrainerAsks(uint64_t seed, uint64_t shoe, int32_t coup, double chance)
{
    if (!(chance > 0) || coup < 1)
        return false;
    TSplitMix64 random = TSplitMix64::ForShoe(seed, shoe);
    // Each coup mixes its number into the shoe's first word: its draw owes
    // nothing to the coups before it, so undo and redo meet the same draw.
    const uint64_t word = MixBits(random.Next() ^ MixBits(static_cast<uint64_t>(coup)));
    // The top 53 bits as a double in [0, 1): exact, and below 1 always.
    const double u = static_cast<double>(word >> 11) * 0x1.0p-53;
    return u < chance;
}

void TCountTrainer::NewShoe(uint64_t shoe)
{
    FShoe = shoe;
    FAnswered.clear();
    FScore = {};
}

bool TCountTrainer::Asks(int32_t coup) const
{
    return !Answered(coup) && TrainerAsks(FSeed, FShoe, coup, FChance);
}

int64_t TCountTrainer::Answer(int32_t coup, int64_t given, int64_t right)
{
    if (!Asks(coup))
        return -1;
    FAnswered.insert(coup);
    const int64_t off = given > right ? given - right : right - given;
    ++FScore.Asked;
    FScore.Right += off == 0;
    FScore.TotalOff += off;
    return off;
}
