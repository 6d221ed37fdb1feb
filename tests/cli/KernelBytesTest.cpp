// The program's bytes do not depend on the sums that count them: a study and
// a batch with the int64 sums forced (KORVALO_KERNEL=int64) and with the best
// this processor runs give the same output, byte for byte.
#include "CompiledTally.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The program run with KORVALO_KERNEL set to kernel, or unset for nullptr.
TProgramRun RunWithKernel(const char* kernel, const std::vector<std::string>& args,
                          const std::string& input = "")
{
    if (kernel)
        setenv("KORVALO_KERNEL", kernel, 1);
    else
        unsetenv("KORVALO_KERNEL");
    TProgramRun run = RunProgram(args, input);
    unsetenv("KORVALO_KERNEL");
    return run;
}

void ExpectSameBytes(const std::vector<std::string>& args, const std::string& input = "")
{
    const TProgramRun int64 = RunWithKernel("int64", args, input);
    const TProgramRun best = RunWithKernel(nullptr, args, input);
    // A shoe of one value has no ratios, and its row says so in either run.
    ASSERT_TRUE(int64.status == 0 || int64.status == 2) << int64.err;
    ASSERT_FALSE(int64.out.empty());
    EXPECT_EQ(best.status, int64.status);
    EXPECT_EQ(best.out, int64.out);
    EXPECT_EQ(best.err, int64.err);
}

class KernelBytes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!KernelRuns(TLaneKernel::DoubleAvx2) && !KernelRuns(TLaneKernel::DoubleAvx512))
            GTEST_SKIP() << "no double sums on this processor: both runs take the int64 sums";
    }
};

TEST_F(KernelBytes, StudyJson)
{
    // Nine decks start above the double sums' limit and go below it as they are dealt.
    for (const char* rules : {"all", "standard"})
        for (const char* decks : {"8", "9"}) {
            SCOPED_TRACE(std::string(rules) + ", " + decks + " decks");
            ExpectSameBytes({"--study", "--rules", rules, "--decks", decks, "--shoes", "24",
                             "--jobs", "2", "--seed", "458", "--json"});
        }
}

TEST_F(KernelBytes, StudyTable)
{
    ExpectSameBytes({"--study", "--rules", "tiger", "--shoes", "16", "--jobs", "1"});
}

TEST_F(KernelBytes, BatchCsv)
{
    // Shoes by value and by rank, at and past the limit, depleted and tiny.
    const std::string shoes = "32 32 32 32 32 32 32 32 32 128\n"
                              "46 46 46 46 46 46 46 46 46 44\n"
                              "46 46 46 46 46 46 46 46 46 45\n"
                              "0 0 0 0 0 0 0 0 0 458\n"
                              "0 0 0 0 0 0 0 0 0 459\n"
                              "1 0 3 0 0 2 0 0 1 2\n"
                              "32 32 32 32 32 32 32 32 32 32 32 32 32\n"
                              "35 35 35 35 35 35 35 35 35 35 35 35 38\n"
                              "35 35 35 35 35 35 35 35 35 35 35 35 39\n"
                              "3 7 0 19 2 5 11 0 4 8 1 0 6\n";
    std::string many;
    for (int k = 0; k < 9; ++k)
        many += shoes;
    for (const char* rules : {"all", "standard", "ez"}) {
        SCOPED_TRACE(rules);
        ExpectSameBytes({"--batch", "--bets", "--rules", rules, "--jobs", "2"}, many);
    }
    ExpectSameBytes({"--batch", "--jobs", "2"}, many);
}

} // namespace
