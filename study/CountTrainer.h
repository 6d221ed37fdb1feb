// study/CountTrainer.h — practice at keeping a count: asked at random coups, scored.
//
// Before a coup the trainer may ask for the running count. Whether it asks
// before coup n of a shoe is a pure function of the seed, the shoe and n,
// drawn at the chance set (TSplitMix64's mixing, Random.h): the same seed asks
// at the same coups on every machine, and undoing back past a coup and dealing
// it again does not draw again. A question answered stays answered for the
// shoe, so it is never asked twice. The score counts the questions answered,
// the answers that were right, and how far off the answers were on average;
// a new shoe starts it again.
#pragma once

#include <cstdint>
#include <set>

struct TTrainerScore
{
    int32_t Asked = 0;
    int32_t Right = 0;
    int64_t TotalOff = 0; // the sum of |answer - right| over the answers

    // The mean of |answer - right|; 0 before any answer.
    [[nodiscard]] double MeanOff() const
    {
        return Asked > 0 ? static_cast<double>(TotalOff) / Asked : 0;
    }
    bool operator==(const TTrainerScore&) const = default;
};

// Whether the trainer seeded `seed`, at `chance` (0 never, 1 always), asks
// before coup `coup` of shoe `shoe`.
[[nodiscard]] bool TrainerAsks(uint64_t seed, uint64_t shoe, int32_t coup, double chance);

class TCountTrainer
{
public:
    void SetSeed(uint64_t seed) { FSeed = seed; }
    void SetChance(double chance) { FChance = chance; }
    [[nodiscard]] uint64_t Seed() const { return FSeed; }
    [[nodiscard]] double Chance() const { return FChance; }

    // Shoe `shoe` begins: nothing answered, the score at zero.
    void NewShoe(uint64_t shoe);
    [[nodiscard]] uint64_t Shoe() const { return FShoe; }

    // Whether a question stands before coup `coup`: drawn for it and not yet answered.
    [[nodiscard]] bool Asks(int32_t coup) const;
    [[nodiscard]] bool Answered(int32_t coup) const { return FAnswered.contains(coup); }
    // The answer to the question before `coup`; right is the running count
    // then. Returns |given - right|. A question not standing is not scored and
    // returns -1.
    int64_t Answer(int32_t coup, int64_t given, int64_t right);

    [[nodiscard]] const TTrainerScore& Score() const { return FScore; }

private:
    uint64_t FSeed = 0;
    double FChance = 0.25;
    uint64_t FShoe = 0;
    std::set<int32_t> FAnswered;
    TTrainerScore FScore;
};
