// study/Random.h — the random numbers of a study, fixed by their definition.
//
// A study must deal shoe i the same on every machine, standard library, job
// count and shard, so nothing here comes from <random>: SplitMix64 (Steele,
// Lea and Flood) gives the 64-bit words, Lemire's multiply-and-reject method
// turns them into unbiased integers below a bound, and a Fisher-Yates shuffle
// from the last card down orders the shoe. Shoe i of a study draws from its own
// generator, started from the study seed and i, so shoes can run in any order.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

// The finaliser of SplitMix64: a bijection of 64-bit words that mixes every bit.
[[nodiscard]] constexpr uint64_t MixBits(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class TSplitMix64
{
public:
    explicit constexpr TSplitMix64(uint64_t state) : FState(state) {}

    // The generator of shoe `shoe` of the study seeded `seed`. Mixing the shoe
    // number before it meets the seed keeps neighbouring shoes from drawing
    // shifted copies of one stream.
    [[nodiscard]] static constexpr TSplitMix64 ForShoe(uint64_t seed, uint64_t shoe)
    {
        return TSplitMix64(MixBits(seed ^ MixBits(shoe + 0x9e3779b97f4a7c15ULL)));
    }

    constexpr uint64_t Next()
    {
        FState += 0x9e3779b97f4a7c15ULL;
        return MixBits(FState);
    }

    // Uniform in [0, bound) for bound >= 1, without bias: Lemire (2019),
    // "Fast random integer generation in an interval".
    constexpr uint64_t Below(uint64_t bound)
    {
        unsigned __int128 m = static_cast<unsigned __int128>(Next()) * bound;
        auto low = static_cast<uint64_t>(m);
        if (low < bound) {
            const uint64_t threshold = (0 - bound) % bound;
            while (low < threshold) {
                m = static_cast<unsigned __int128>(Next()) * bound;
                low = static_cast<uint64_t>(m);
            }
        }
        return static_cast<uint64_t>(m >> 64);
    }

private:
    uint64_t FState;
};

// Fisher-Yates from the last place down: place k swaps with a place drawn from 0..k.
template <class T, size_t Extent>
constexpr void Shuffle(std::span<T, Extent> items, TSplitMix64& rng)
{
    for (size_t k = items.size(); k > 1; --k) {
        const auto j = static_cast<size_t>(rng.Below(k));
        std::swap(items[k - 1], items[j]);
    }
}
