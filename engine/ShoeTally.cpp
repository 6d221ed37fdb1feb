#include "ShoeTally.h"

TShoeCheck CheckShoe(const TShoeCounts& counts)
{
    // Summed in 64 bits: ten counts of up to 2^31 - 1 each cannot overflow it.
    int64_t n = 0;
    for (const int32_t count : counts.ByValue) {
        if (count < 0)
            return {0, kNegativeCountText};
        n += count;
    }
    if (n < kMinCards)
        return {0, kTooFewCardsText};
    if (n > kMaxCards)
        return {0, kTooManyCardsText};
    return {static_cast<int32_t>(n), {}};
}
