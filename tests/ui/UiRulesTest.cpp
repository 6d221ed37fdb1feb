#include "CounterText.h"
#include "GaugeRule.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string Printable(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text)
        out += c >= 0x20 && c < 0x7f ? std::string(1, static_cast<char>(c))
                                     : "\\u" + std::to_string(static_cast<int>(c));
    return '"' + out + '"';
}

TEST(CounterValue, ReadsTheTextRule)
{
    struct Case
    {
        std::u16string_view text;
        int32_t value;
    };
    const Case cases[] = {
        // Plain decimal, with spaces in front only.
        {u"32", 32},
        {u"0", 0},
        {u"007", 7},
        {u"   128", 128},
        {u"12 ", 0},
        {u"\t5", 0},
        {u" \t5", 0},
        {u"1 2", 0},
        // Signs go directly before digits.
        {u"+5", 5},
        {u" -5", -5},
        {u"-0", 0},
        {u"+", 0},
        {u"-", 0},
        {u"+ 5", 0},
        {u"--5", 0},
        {u"+-5", 0},
        {u"5-", 0},
        // The ends of the range, and one past them.
        {u"2147483647", INT32_MAX},
        {u"2147483648", 0},
        {u"+2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"-2147483649", 0},
        {u"000000000002147483647", INT32_MAX},
        {u"99999999999999999999999999", 0},
        // Anything else that is not an integer.
        {u"", 0},
        {u"   ", 0},
        {u"1.5", 0},
        {u"1,5", 0},
        {u"abc", 0},
        {u"12abc", 0},
        {u"\uFF11\uFF12", 0}, // full-width digits
        {u"\u724C", 0},
        // Hexadecimal behind each prefix, as a 32-bit pattern.
        {u"$FF", 255},
        {u"$ff", 255},
        {u"x1f", 31},
        {u"X1F", 31},
        {u"0x10", 16},
        {u"0X10", 16},
        {u"  $A", 10},
        {u"0XFFFFFFFF", -1},
        {u"$80000000", INT32_MIN},
        {u"$7FFFFFFF", INT32_MAX},
        {u"$000000001", 1},
        {u"$00000000FFFFFFFF", -1},
        {u"$123456789", 0},
        {u"$", 0},
        {u"0x", 0},
        {u"x", 0},
        {u"$G", 0},
        {u"$1 ", 0},
        {u"$-1", 0},
        {u"0x0x1", 0},
        {u"-$5", 0},
        {u"+$5", 0},
        {u"-0x5", 0},
        {u"00x5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Printable(c.text));
        EXPECT_EQ(CounterValue(c.text), c.value);
    }
}

TEST(SteppedCounter, AddsWithinTheRangeAndHoldsAtItsEnds)
{
    struct Case
    {
        int32_t value;
        int32_t steps;
        int32_t expected;
    };
    const Case cases[] = {
        {-7, 1, -6},
        {0, 1, 1},
        {0, -1, -1},
        {32, -1, 31},
        {5, 10, 15},
        {5, 0, 5},
        {INT32_MAX - 1, 1, INT32_MAX},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MAX, -1, INT32_MAX - 1},
        {INT32_MIN + 1, -1, INT32_MIN},
        {INT32_MIN, -1, INT32_MIN},
        {INT32_MIN, 1, INT32_MIN + 1},
        {INT32_MAX - 5, 10, INT32_MAX - 5},
        {INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.steps));
        EXPECT_EQ(SteppedCounter(c.value, c.steps), c.expected);
    }
}

// Every entry at which the gauge rises, walking a table whose last index is last.
std::vector<int32_t> Raises(int32_t last)
{
    std::vector<int32_t> raises;
    int32_t progress = 0;
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t next = NextGaugeProgress(progress, i, last);
        EXPECT_TRUE(next == progress || next == progress + 1) << "at entry " << i;
        EXPECT_LE(next, kGaugeMax) << "at entry " << i;
        if (next != progress)
            raises.push_back(i);
        progress = next;
    }
    return raises;
}

TEST(NextGaugeProgress, FollowsTheWalkOverThePatternTable)
{
    const std::vector<int32_t> raises = Raises(103410);
    ASSERT_EQ(raises.size(), 100u);
    EXPECT_EQ(raises[0], 1);       // to 1 percent
    EXPECT_EQ(raises[1], 1035);    // to 2 percent
    EXPECT_EQ(raises[49], 50671);  // to 50 percent: the first entry past 49 percent of the walk
    EXPECT_EQ(raises[99], 102376); // to 100 percent
}

TEST(NextGaugeProgress, SingleSteps)
{
    struct Case
    {
        int32_t progress, i, last, expected;
    };
    const Case cases[] = {
        {0, 0, 103410, 0}, // the first entry is 0 percent of the way
        {0, 1, 103410, 1},
        {1, 1034, 103410, 1}, // 1 x 103410 is not below 103400
        {1, 1035, 103410, 2},
        {99, 102375, 103410, 99},
        {99, 102376, 103410, 100},
        {100, 103410, 103410, 100}, // never past the maximum,
        {100, 200000, 103410, 100}, // not even when told of entries beyond the last
        {5, 103410, 103410, 6},     // behind the walk: still one step at a time
        {0, 0, 0, 0},               // a table of one entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " at " + std::to_string(c.i) + " of " +
                     std::to_string(c.last));
        EXPECT_EQ(NextGaugeProgress(c.progress, c.i, c.last), c.expected);
    }
}

TEST(NextGaugeProgress, ShortTablesLagAndLongOnesFinish)
{
    // Fewer entries than percents: one percent per entry, so the gauge ends behind.
    EXPECT_EQ(Raises(50).size(), 50u);
    // Many more: the gauge reaches the maximum once and stays there.
    EXPECT_EQ(Raises(1000000).size(), 100u);
}

} // namespace
