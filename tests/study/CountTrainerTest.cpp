// The count trainer: when it asks (seeded, at the chance set, the same coups
// again after undo) and how it scores a shoe's answers.
#include "CountTrainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(CountTrainer, ChanceZeroNeverOneAlways)
{
    for (uint64_t seed : {0ULL, 1ULL, 0xfeedULL})
        for (int32_t coup = 1; coup <= 200; ++coup) {
            EXPECT_FALSE(TrainerAsks(seed, 3, coup, 0));
            EXPECT_TRUE(TrainerAsks(seed, 3, coup, 1));
            EXPECT_FALSE(TrainerAsks(seed, 3, coup, std::nan(""))); // no chance set is none
        }
    EXPECT_FALSE(TrainerAsks(0, 3, 0, 1)); // there is no coup 0
}

TEST(CountTrainer, AsksAtAboutTheChance)
{
    for (const double chance : {0.1, 0.25, 0.5, 0.9}) {
        int32_t asked = 0;
        const int32_t trials = 40'000;
        for (int32_t k = 0; k < trials; ++k)
            asked += TrainerAsks(7, static_cast<uint64_t>(k / 80), k % 80 + 1, chance);
        // Four standard deviations of a binomial at this many trials.
        const double sd = std::sqrt(chance * (1 - chance) / trials);
        EXPECT_NEAR(static_cast<double>(asked) / trials, chance, 4 * sd) << chance;
    }
}

// The same seed asks at the same coups; another seed or shoe elsewhere.
TEST(CountTrainer, SeededSchedule)
{
    auto schedule = [](uint64_t seed, uint64_t shoe) {
        std::vector<int32_t> coups;
        for (int32_t coup = 1; coup <= 80; ++coup)
            if (TrainerAsks(seed, shoe, coup, 0.3))
                coups.push_back(coup);
        return coups;
    };
    EXPECT_EQ(schedule(11, 1), schedule(11, 1));
    EXPECT_NE(schedule(11, 1), schedule(12, 1));
    EXPECT_NE(schedule(11, 1), schedule(11, 2));
    // A higher chance asks at every coup a lower one does: one draw per coup.
    for (int32_t coup = 1; coup <= 80; ++coup)
        if (TrainerAsks(11, 1, coup, 0.3)) {
            EXPECT_TRUE(TrainerAsks(11, 1, coup, 0.6)) << coup;
        }
}

TEST(CountTrainer, ScoresAShoe)
{
    struct TAnswer
    {
        int32_t Coup;
        int64_t Given;
        int64_t Right;
        int64_t Off; // what Answer returns
    };
    struct TCase
    {
        const char* Why;
        std::vector<TAnswer> Answers;
        TTrainerScore Score;
        double MeanOff;
    };
    const std::vector<TCase> cases = {
        {"none", {}, {0, 0, 0}, 0},
        {"one right", {{1, -3, -3, 0}}, {1, 1, 0}, 0},
        {"right, two over, three under",
         {{1, 4, 4, 0}, {2, 6, 4, 2}, {3, -7, -4, 3}},
         {3, 1, 5},
         5.0 / 3},
        {"a question answered twice is scored once",
         {{5, 0, 0, 0}, {5, 9, 0, -1}, {6, 1, 0, 1}},
         {2, 1, 1},
         0.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Why);
        TCountTrainer trainer;
        trainer.SetSeed(99);
        trainer.SetChance(1);
        trainer.NewShoe(4);
        for (const TAnswer& a : c.Answers)
            EXPECT_EQ(trainer.Answer(a.Coup, a.Given, a.Right), a.Off) << a.Coup;
        EXPECT_EQ(trainer.Score(), c.Score);
        EXPECT_DOUBLE_EQ(trainer.Score().MeanOff(), c.MeanOff);
    }
}

TEST(CountTrainer, AnsweredIsNotAskedAgainAndANewShoeStartsOver)
{
    TCountTrainer trainer;
    trainer.SetSeed(5);
    trainer.SetChance(0.5);
    trainer.NewShoe(1);
    int32_t asked = 0, notAsked = 0;
    for (int32_t coup = 1; coup <= 40; ++coup) {
        EXPECT_EQ(trainer.Asks(coup), TrainerAsks(5, 1, coup, 0.5));
        if (!trainer.Asks(coup)) {
            // A question not put is not scored.
            EXPECT_EQ(trainer.Answer(coup, 3, 3), -1);
            ++notAsked;
            continue;
        }
        EXPECT_EQ(trainer.Answer(coup, coup, 0), coup);
        EXPECT_FALSE(trainer.Asks(coup));
        EXPECT_TRUE(trainer.Answered(coup));
        ++asked;
    }
    ASSERT_GT(asked, 0);
    ASSERT_GT(notAsked, 0);
    EXPECT_EQ(trainer.Score().Asked, asked);
    EXPECT_EQ(trainer.Score().Right, 0);
    trainer.NewShoe(2);
    EXPECT_EQ(trainer.Score(), TTrainerScore{});
    for (int32_t coup = 1; coup <= 40; ++coup) {
        EXPECT_FALSE(trainer.Answered(coup));
        EXPECT_EQ(trainer.Asks(coup), TrainerAsks(5, 2, coup, 0.5));
    }
}

} // namespace
