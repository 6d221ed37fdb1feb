// cli/BatchProgress.h — korvalo-cli --batch: the progress line on a terminal.
//
// "N shoes, R shoes/s", redrawn in place on standard error from the first
// second on, at most every kRedrawEvery; cleared before any other text goes to
// the same stream, and at the end. Whether it may be shown at all is the
// caller's to know: only on a terminal that the rows do not go to as well.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>

class TProgressLine
{
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kRedrawEvery{250};

    TProgressLine(std::ostream& err, bool enabled, std::chrono::milliseconds after);

    void Update(uint64_t shoes);
    void Clear();

private:
    std::ostream& FErr;
    const bool FEnabled;
    const std::chrono::milliseconds FAfter;
    const TClock::time_point FStart = TClock::now();
    TClock::time_point FLastDrawn{};
    bool FShown = false;
};
