/*
 * Redraws one line in place from a running shoe total; the drawn state is shared, so Clear writes
 * nothing unless a line stands.
 */
#include "BatchProgress.h"

#include <ostream>

TProgressLine::TProgressLine(std::ostream& err, bool enabled, std::chrono::milliseconds after)
    : FErr(err), FEnabled(enabled), FAfter(after)
{
}

void TProgressLine::Update(uint64_t shoes)
{
    const TClock::time_point now = TClock::now();
    if (!FEnabled || now - FStart < FAfter || now - FLastDrawn < kRedrawEvery)
        return;
    const double seconds = std::chrono::duration<double>(now - FStart).count();
    FErr << '\r' << shoes << " shoes, " << static_cast<uint64_t>(shoes / seconds)
         << " shoes/s\x1b[K" << std::flush;
    FLastDrawn = now;
    FShown = true;
}

void TProgressLine::Clear()
{
    if (FShown)
        FErr << "\r\x1b[K" << std::flush;
    FShown = false;
    // Back to the clock's epoch, so that kRedrawEvery is not counted from the draw just wiped.
    FLastDrawn = {};
}
