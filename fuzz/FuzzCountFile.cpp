// Any bytes as a count file: the reader must refuse with a message naming the
// file, or give a count that can be kept, that the writer writes and the
// reader reads back to the very same count, and that counts a whole shoe
// without undefined behaviour.
#include "Bets.h"
#include "CountFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TCountOrError read = ParseCountFile(text, "fuzz.json");
    if (!read.Count) {
        Require(read.Error.starts_with("fuzz.json:"));
        return 0;
    }
    const TCount& count = *read.Count;
    Require(CheckCount(count).empty());
    Require(FindBet(count.Bet) != nullptr);
    const TCountOrError back = ParseCountFile(CountFileText(count), "again.json");
    Require(back.Count.has_value() && *back.Count == count);
    TCounter counter(count, 52 * 27);
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        for (int32_t k = 0; k < 4 * 27; ++k) {
            counter.See(rank);
            (void)counter.Bets(count.Trigger);
        }
    Require(counter.Unseen() == 0);
    return 0;
}
