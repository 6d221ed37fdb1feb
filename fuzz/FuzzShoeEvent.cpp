// Lines of the event language from a stranger: each is read, written back
// and read again as the same event, applied to a live shoe, and answered with
// its JSON line. A refused line must leave the shoe exactly as it was.
#include "Follow.h"
#include "SharedTables.h"
#include "ShoeEvent.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

struct TState
{
    std::vector<TDealtCard> Steps;
    TRankCounts Left;
    int32_t CardsOut;

    explicit TState(const TShoe& shoe)
        : Steps(shoe.Steps().begin(), shoe.Steps().end()), Left(shoe.Left()),
          CardsOut(shoe.CardsOut())
    {
    }
    bool operator==(const TState&) const = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One deck, so that a fuzzed run reaches the cut card and the shoe's end.
    TShoeFollower follower(Compiled(), *PresetRuleSet("all"), TShoeSetup::FromDecks(1, 14));
    // One for every input, as --follow keeps one for its whole run: the rules
    // are compiled once, and a new shoe's rules are compiled again.
    static TFollowOdds odds;
    size_t start = 0;
    int64_t number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const TShoeEventOrError read = ParseShoeEvent(line);
        Require(read.Event.has_value() != !read.Error.empty());
        if (!read.Event)
            continue;
        const TShoeEventOrError again = ParseShoeEvent(ShoeEventText(*read.Event));
        Require(again.Event && *again.Event == *read.Event);
        const TState before(follower.Shoe());
        const TFollowResult result = follower.Apply(*read.Event);
        if (!result.Accepted) {
            Require(!result.Error.empty() && TState(follower.Shoe()) == before);
            continue;
        }
        // The parse throws, and so fails, on anything that is not JSON of UTF-8;
        // written as text, the line must be the library's own dump of it.
        const std::string answer = FollowLine(number, *read.Event, follower.Shoe(), odds);
        Require(answer.find('\n') == std::string::npos);
        Require(nlohmann::ordered_json::parse(answer).dump() == answer);
    }
    return 0;
}
