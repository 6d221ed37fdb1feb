// The callable reference the hot loops take: it calls the very callable it was
// made from (its state, not a copy), and an empty one says so.
#include "FunctionRef.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FunctionRef, CallsTheCallableItWasMadeFrom)
{
    int calls = 0;
    auto count = [&calls](int step) { calls += step; };
    const TFunctionRef<void(int)> ref = count;
    ref(2);
    ref(3);
    EXPECT_EQ(calls, 5);

    // A callable with state of its own is called in place, not copied.
    struct TCounter
    {
        int Seen = 0;
        int operator()(int x) { return Seen += x; }
    } counter;
    const TFunctionRef<int(int)> byRef = counter;
    EXPECT_EQ(byRef(4), 4);
    EXPECT_EQ(byRef(1), 5);
    EXPECT_EQ(counter.Seen, 5);

    // Arguments go through as given: a reference parameter is the caller's.
    std::string text = "a";
    auto append = [](std::string& s) { s += "b"; };
    const TFunctionRef<void(std::string&)> appender = append;
    appender(text);
    EXPECT_EQ(text, "ab");
}

TEST(FunctionRef, EmptyIsFalse)
{
    const TFunctionRef<void()> none;
    EXPECT_FALSE(none);
    auto nothing = [] {};
    EXPECT_TRUE(TFunctionRef<void()>(nothing));
}

} // namespace
